#pragma once

#include "core/views/IStereoWidthView.h"
#include "editor/shell/adapters/AdapterListenerSet.h"
#include "editor/views/gesture_editor/stereo_width/StereoWidthComponent.h"

namespace qv::orvela
{
/** IStereoWidthView over the stereo-width editor: nodes go in and out as (time, width) points in
    the view's -1..1, and the listeners hear once per finished edit, when they pull the nodes.
    The view must outlive the adapter. Message thread only. */
class StereoWidthViewAdapter : public core::IStereoWidthView
{
public:
    /** Takes the view's onNodesEdited. */
    explicit StereoWidthViewAdapter(StereoWidthComponent& view);
    /** Empties the view's onNodesEdited first, so the view never calls into a dead adapter. */
    ~StereoWidthViewAdapter() override;

    StereoWidthViewAdapter(const StereoWidthViewAdapter&) = delete;
    StereoWidthViewAdapter& operator=(const StereoWidthViewAdapter&) = delete;

    std::vector<core::WidthNode> getNodes() const override;
    void setNodes(const std::vector<core::WidthNode>& nodes) override;
    void addListener(core::IStereoWidthView::Listener* listener) override;
    void removeListener(core::IStereoWidthView::Listener* listener) override;

private:
    StereoWidthComponent* view;
    AdapterListenerSet<core::IStereoWidthView::Listener> listeners;
};
} // namespace qv::orvela
