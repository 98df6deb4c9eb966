#pragma once

#include <vector>

namespace qv::orvela::core
{

/** The waveform drawn behind the motion curve or the stereo-width curve. Message thread only. */
class IMotionWaveform
{
public:
    virtual ~IMotionWaveform() = default;

    /** Sets the samples per channel; an empty list draws none. */
    virtual void setWaveform(const std::vector<std::vector<float>>& channels) = 0;
};

} // namespace qv::orvela::core
