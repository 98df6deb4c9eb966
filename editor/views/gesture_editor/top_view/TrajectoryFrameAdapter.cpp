/*
 * Passes width and depth in metres, in that order and unchanged, straight on to the view.
 */
#include "editor/views/gesture_editor/top_view/TrajectoryFrameAdapter.h"

namespace qv::orvela
{
TrajectoryFrameAdapter::TrajectoryFrameAdapter(TrajectoryComponent& component) : view(&component) {}

void TrajectoryFrameAdapter::setFootprint(float widthMetres, float depthMetres)
{
    view->setFootprint(widthMetres, depthMetres);
}
} // namespace qv::orvela
