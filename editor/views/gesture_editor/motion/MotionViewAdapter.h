#pragma once

#include "core/views/IMotionView.h"
#include "editor/shell/adapters/AdapterListenerSet.h"
#include "editor/views/gesture_editor/motion/MotionComponent.h"

namespace qv::orvela
{
/** IMotionView over the motion editor: nodes go in and out as (time, position) points, and the
    listeners hear once per finished edit, when they pull the nodes. The view must outlive the
    adapter. Message thread only. */
class MotionViewAdapter : public core::IMotionView
{
public:
    /** Takes the view's onNodesEdited. */
    explicit MotionViewAdapter(MotionComponent& view);
    /** Empties the view's onNodesEdited first, so the view never calls into a dead adapter. */
    ~MotionViewAdapter() override;

    MotionViewAdapter(const MotionViewAdapter&) = delete;
    MotionViewAdapter& operator=(const MotionViewAdapter&) = delete;

    std::vector<core::MotionNode> getNodes() const override;
    void setNodes(const std::vector<core::MotionNode>& nodes) override;
    void addListener(core::IMotionView::Listener* listener) override;
    void removeListener(core::IMotionView::Listener* listener) override;

private:
    MotionComponent* view;
    AdapterListenerSet<core::IMotionView::Listener> listeners;
};
} // namespace qv::orvela
