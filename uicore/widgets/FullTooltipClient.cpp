/*
 * Chooses the tooltip at each request, so a change of isFull() needs no text set again.
 */
#include "uicore/widgets/FullTooltipClient.h"

namespace qv::uicore
{

juce::String FullTooltipClient::getTooltip()
{
    if (isFull() && fullTooltip.isNotEmpty())
        return fullTooltip;
    return SettableTooltipClient::getTooltip();
}

} // namespace qv::uicore
