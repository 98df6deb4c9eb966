#pragma once

#include "core/views/ITrajectoryView.h"
#include "editor/shell/adapters/AdapterListenerSet.h"
#include "editor/views/gesture_editor/elevation/ElevationComponent.h"

namespace qv::orvela
{
/** ITrajectoryView over the elevation view: the path goes in and out converted to and from the
    view's own nodes (handles leave with height 0), and listeners hear once per finished edit.
    The view must outlive the adapter. Message thread only. */
class ElevationViewAdapter : public core::ITrajectoryView, public ElevationComponent::Listener
{
public:
    /** Registers with the view. */
    explicit ElevationViewAdapter(ElevationComponent& view);
    /** Leaves the view's listener list. */
    ~ElevationViewAdapter() override;

    ElevationViewAdapter(const ElevationViewAdapter&) = delete;
    ElevationViewAdapter& operator=(const ElevationViewAdapter&) = delete;

    std::vector<core::TrajectoryNode> getNodes() const override;
    void setNodes(const std::vector<core::TrajectoryNode>& nodes) override;
    void addListener(core::ITrajectoryView::Listener* listener) override;
    void removeListener(core::ITrajectoryView::Listener* listener) override;

    /** Tells every listener that the path was edited. */
    void elevationEditEnded(ElevationComponent& view) override;

private:
    ElevationComponent* view;
    AdapterListenerSet<core::ITrajectoryView::Listener> listeners;
};
} // namespace qv::orvela
