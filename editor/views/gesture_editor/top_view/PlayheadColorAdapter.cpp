/*
 * Parses the colour text before handing it on, so the view deals only in juce::Colour.
 */
#include "editor/views/gesture_editor/top_view/PlayheadColorAdapter.h"

#include "editor/views/gesture_editor/top_view/ArgbColourText.h"

namespace qv::orvela
{
PlayheadColorAdapter::PlayheadColorAdapter(TrajectoryComponent& component) : view(&component) {}

void PlayheadColorAdapter::setColour(const std::string& argbHex)
{
    // Text without any hex digit reads as 0, which is fully transparent black.
    view->setPlayheadColour(colourFromArgbText(argbHex));
}
} // namespace qv::orvela
