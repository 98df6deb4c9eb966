#pragma once

#include "core/views/IMotionWaveform.h"
#include "editor/views/gesture_editor/stereo_width/StereoWidthComponent.h"

namespace qv::orvela
{
/** IMotionWaveform over the stereo-width editor: the dry sound drawn behind the traces. The view
    must outlive the adapter. Message thread only. */
class StereoWidthWaveformAdapter : public core::IMotionWaveform
{
public:
    /** Wraps the view; registers nothing. */
    explicit StereoWidthWaveformAdapter(StereoWidthComponent& view);

    void setWaveform(const std::vector<std::vector<float>>& channels) override;

private:
    StereoWidthComponent* view;
};
} // namespace qv::orvela
