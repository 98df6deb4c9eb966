/*
 * Flattens room positions for the top view by leaving out y, so the y of each point passed on
 * holds the room's z.
 */
#include "editor/views/gesture_editor/top_view/StereoPlayheadAdapter.h"

namespace qv::orvela
{
StereoPlayheadAdapter::StereoPlayheadAdapter(TrajectoryComponent& component) : view(&component) {}

void StereoPlayheadAdapter::setVisible(bool visible)
{
    view->setStereoPlayheadVisible(visible);
}

void StereoPlayheadAdapter::setPositions(const core::Vec3& left, const core::Vec3& right)
{
    view->setStereoPlayheadPositions({left.x, left.z}, {right.x, right.z});
}
} // namespace qv::orvela
