/*
 * Hands visibility and position to the view unchanged and as two independent calls, so showing the
 * line does not move it.
 */
#include "editor/views/gesture_editor/stereo_width/StereoWidthPlayheadAdapter.h"

namespace qv::orvela
{
StereoWidthPlayheadAdapter::StereoWidthPlayheadAdapter(StereoWidthComponent& component) : view(&component) {}

void StereoWidthPlayheadAdapter::setVisible(bool visible)
{
    view->setPlayheadVisible(visible);
}

void StereoWidthPlayheadAdapter::setPosition(float position)
{
    view->setPlayheadPosition(position);
}
} // namespace qv::orvela
