/*
 * Forwards nodes between core callers and the view, and turns the view's end-of-edit callback into
 * one trajectoryEdited call per registered listener. No nodes are stored here, so getNodes reads
 * the view's present path.
 */
#include "editor/views/gesture_editor/top_view/TrajectoryViewAdapter.h"

namespace qv::orvela
{
TrajectoryViewAdapter::TrajectoryViewAdapter(TrajectoryComponent& component) : view(&component)
{
    view->addListener(this);
}

TrajectoryViewAdapter::~TrajectoryViewAdapter()
{
    // Without this the longer-lived view would keep a pointer to a destroyed listener.
    view->removeListener(this);
}

std::vector<core::TrajectoryNode> TrajectoryViewAdapter::getNodes() const
{
    return view->getNodes();
}

void TrajectoryViewAdapter::setNodes(const std::vector<core::TrajectoryNode>& nodes)
{
    view->setNodes(nodes);
}

void TrajectoryViewAdapter::addListener(core::ITrajectoryView::Listener* listener)
{
    listeners.add(listener);
}

void TrajectoryViewAdapter::removeListener(core::ITrajectoryView::Listener* listener)
{
    listeners.remove(listener);
}

void TrajectoryViewAdapter::trajectoryNodesChanged(TrajectoryComponent&) {}

void TrajectoryViewAdapter::trajectoryEditEnded(TrajectoryComponent&)
{
    listeners.notify([](core::ITrajectoryView::Listener& l) { l.trajectoryEdited(); });
}
} // namespace qv::orvela
