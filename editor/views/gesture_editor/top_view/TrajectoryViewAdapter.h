#pragma once

#include "core/views/ITrajectoryView.h"
#include "editor/shell/adapters/AdapterListenerSet.h"
#include "editor/views/gesture_editor/top_view/TrajectoryComponent.h"

namespace qv::orvela
{
/** ITrajectoryView over the top view: hands the path in and out as it is and tells its listeners
    once per finished edit, never during a drag, so that the model is written once per gesture of
    the mouse. The view must outlive the adapter. Message thread only. */
class TrajectoryViewAdapter : public core::ITrajectoryView, public TrajectoryComponent::Listener
{
public:
    /** Registers with the view. */
    explicit TrajectoryViewAdapter(TrajectoryComponent& view);
    /** Leaves the view's listener list. */
    ~TrajectoryViewAdapter() override;

    TrajectoryViewAdapter(const TrajectoryViewAdapter&) = delete;
    TrajectoryViewAdapter& operator=(const TrajectoryViewAdapter&) = delete;

    std::vector<core::TrajectoryNode> getNodes() const override;
    void setNodes(const std::vector<core::TrajectoryNode>& nodes) override;
    void addListener(core::ITrajectoryView::Listener* listener) override;
    void removeListener(core::ITrajectoryView::Listener* listener) override;

    /** Ignored: a drag step is not an edit yet. */
    void trajectoryNodesChanged(TrajectoryComponent& view) override;
    /** Tells every listener that the path was edited. */
    void trajectoryEditEnded(TrajectoryComponent& view) override;

private:
    TrajectoryComponent* view;
    AdapterListenerSet<core::ITrajectoryView::Listener> listeners;
};
} // namespace qv::orvela
