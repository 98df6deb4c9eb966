/*
 * Hands the length in seconds to the view, which stores 0 for negative or NaN input.
 */
#include "editor/views/gesture_editor/stereo_width/StereoWidthAxisAdapter.h"

namespace qv::orvela
{
StereoWidthAxisAdapter::StereoWidthAxisAdapter(StereoWidthComponent& component) : view(&component) {}

void StereoWidthAxisAdapter::setDuration(float seconds)
{
    view->setDuration(seconds);
}
} // namespace qv::orvela
