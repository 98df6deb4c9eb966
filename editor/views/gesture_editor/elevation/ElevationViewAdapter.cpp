/*
 * Presents the elevation view as a trajectory view: nodes are converted on the way in and out, and
 * the view's finished edits are passed on to the adapter's own listeners.
 */
#include "editor/views/gesture_editor/elevation/ElevationViewAdapter.h"

namespace qv::orvela
{
ElevationViewAdapter::ElevationViewAdapter(ElevationComponent& component) : view(&component)
{
    view->addListener(this);
}

ElevationViewAdapter::~ElevationViewAdapter()
{
    // The view's list holds a bare pointer to this adapter, which would dangle after destruction.
    view->removeListener(this);
}

std::vector<core::TrajectoryNode> ElevationViewAdapter::getNodes() const
{
    return toTrajectoryNodes(view->getNodes());
}

void ElevationViewAdapter::setNodes(const std::vector<core::TrajectoryNode>& nodes)
{
    // The view reports nothing for this call, so setting nodes raises no trajectoryEdited.
    view->setNodes(toElevationNodes(nodes));
}

void ElevationViewAdapter::addListener(core::ITrajectoryView::Listener* listener)
{
    listeners.add(listener);
}

void ElevationViewAdapter::removeListener(core::ITrajectoryView::Listener* listener)
{
    listeners.remove(listener);
}

void ElevationViewAdapter::elevationEditEnded(ElevationComponent&)
{
    listeners.notify([](core::ITrajectoryView::Listener& l) { l.trajectoryEdited(); });
}
} // namespace qv::orvela
