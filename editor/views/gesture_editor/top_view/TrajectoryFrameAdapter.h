#pragma once

#include "core/views/ITrajectoryFrame.h"
#include "editor/views/gesture_editor/top_view/TrajectoryComponent.h"

namespace qv::orvela
{
/** ITrajectoryFrame over the top view: the room footprint it draws on. The view must outlive the
    adapter. Message thread only. */
class TrajectoryFrameAdapter : public core::ITrajectoryFrame
{
public:
    /** Wraps the view; registers nothing. */
    explicit TrajectoryFrameAdapter(TrajectoryComponent& view);

    void setFootprint(float widthMetres, float depthMetres) override;

private:
    TrajectoryComponent* view;
};
} // namespace qv::orvela
