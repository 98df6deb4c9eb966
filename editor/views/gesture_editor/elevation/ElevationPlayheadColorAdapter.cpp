/*
 * Turns the colour text into a colour with colourFromArgbText and hands it to the elevation view
 * for its playhead.
 */
#include "editor/views/gesture_editor/elevation/ElevationPlayheadColorAdapter.h"

#include "editor/views/gesture_editor/top_view/ArgbColourText.h"

namespace qv::orvela
{
ElevationPlayheadColorAdapter::ElevationPlayheadColorAdapter(ElevationComponent& component) : view(&component) {}

void ElevationPlayheadColorAdapter::setColour(const std::string& argbHex)
{
    view->setPlayheadColour(colourFromArgbText(argbHex));
}
} // namespace qv::orvela
