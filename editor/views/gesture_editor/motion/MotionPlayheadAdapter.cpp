/*
 * Passes visibility and position on unfiltered, since the view itself drops repeats and repaints
 * only what a change shows.
 */
#include "editor/views/gesture_editor/motion/MotionPlayheadAdapter.h"

namespace qv::orvela
{
MotionPlayheadAdapter::MotionPlayheadAdapter(MotionComponent& component) : view(&component) {}

void MotionPlayheadAdapter::setVisible(bool visible)
{
    view->setPlayheadVisible(visible);
}

void MotionPlayheadAdapter::setPosition(float position)
{
    view->setPlayheadPosition(position);
}
} // namespace qv::orvela
