#pragma once

#include "core/views/widgets/IPlayhead.h"
#include "editor/views/gesture_editor/motion/MotionComponent.h"

namespace qv::orvela
{
/** IPlayhead over the motion editor: the vertical line at a fraction of the playback time. The
    view must outlive the adapter. Message thread only. */
class MotionPlayheadAdapter : public core::IPlayhead
{
public:
    /** Wraps the view; registers nothing. */
    explicit MotionPlayheadAdapter(MotionComponent& view);

    void setVisible(bool visible) override;
    void setPosition(float position) override;

private:
    MotionComponent* view;
};
} // namespace qv::orvela
