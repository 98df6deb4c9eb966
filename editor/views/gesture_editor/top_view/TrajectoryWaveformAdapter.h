#pragma once

#include "core/views/ITrajectoryWaveform.h"
#include "editor/views/gesture_editor/top_view/TrajectoryComponent.h"

namespace qv::orvela
{
/** ITrajectoryWaveform over the top view: the sound's levels drawn along the path. The view must
    outlive the adapter. Message thread only. */
class TrajectoryWaveformAdapter : public core::ITrajectoryWaveform
{
public:
    /** Wraps the view; registers nothing. */
    explicit TrajectoryWaveformAdapter(TrajectoryComponent& view);

    void setWaveform(const std::vector<float>& levels) override;

private:
    TrajectoryComponent* view;
};
} // namespace qv::orvela
