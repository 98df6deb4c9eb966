#pragma once

#include "core/views/widgets/IPlayhead.h"
#include "editor/views/gesture_editor/top_view/TrajectoryComponent.h"

namespace qv::orvela
{
/** IPlayhead over the top view: the dot at a fraction of the drawn path's length. The view must
    outlive the adapter. Message thread only. */
class PlayheadAdapter : public core::IPlayhead
{
public:
    /** Wraps the view; registers nothing. */
    explicit PlayheadAdapter(TrajectoryComponent& view);

    void setVisible(bool visible) override;
    void setPosition(float position) override;

private:
    TrajectoryComponent* view;
};
} // namespace qv::orvela
