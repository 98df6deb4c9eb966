#pragma once

#include "core/views/IMotionWaveform.h"
#include "editor/views/gesture_editor/motion/MotionComponent.h"

namespace qv::orvela
{
/** IMotionWaveform over the motion editor: the dry sound drawn behind the curve. The view must
    outlive the adapter. Message thread only. */
class MotionWaveformAdapter : public core::IMotionWaveform
{
public:
    /** Wraps the view; registers nothing. */
    explicit MotionWaveformAdapter(MotionComponent& view);

    void setWaveform(const std::vector<std::vector<float>>& channels) override;

private:
    MotionComponent* view;
};
} // namespace qv::orvela
