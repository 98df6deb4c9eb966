/*
 * Hands the playhead's visibility and position to the top view unchanged, each call leaving the
 * other setting alone.
 */
#include "editor/views/gesture_editor/top_view/PlayheadAdapter.h"

namespace qv::orvela
{
PlayheadAdapter::PlayheadAdapter(TrajectoryComponent& component) : view(&component) {}

void PlayheadAdapter::setVisible(bool visible)
{
    view->setPlayheadVisible(visible);
}

void PlayheadAdapter::setPosition(float position)
{
    view->setPlayheadPosition(position);
}
} // namespace qv::orvela
