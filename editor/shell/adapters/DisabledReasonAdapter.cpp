/*
 * Shows a disabled reason in place of a widget's usual tooltip.
 */
#include "editor/shell/adapters/DisabledReasonAdapter.h"

#include "editor/shell/adapters/Utf8Text.h"

namespace qv::orvela
{

DisabledReasonAdapter::DisabledReasonAdapter(juce::SettableTooltipClient& tooltipClient)
    : widget(&tooltipClient),
      ownTooltip(tooltipClient.getTooltip())
{
}

void DisabledReasonAdapter::setDisabledReason(const std::string& reason)
{
    // An empty reason restores the text captured at construction, not one set later.
    widget->setTooltip(reason.empty() ? ownTooltip : toJuceString(reason));
}

} // namespace qv::orvela
