#pragma once

#include <chrono>
#include <vector>

namespace qv::dsp
{

/** One exponential decay envelope: scales a signal so that it falls by 60 dB over the decay time
    and ends in a short fade to silence. */
class IRT60
{
public:
    virtual ~IRT60() = default;

    /** Sets the time over which the level falls by 60 dB (negative or undefined times act as 0). */
    virtual void setDecayTime(const std::chrono::duration<float>& seconds) = 0;
    /** Applies the decay in place from the first sample; a decay time of 0 silences the signal. */
    virtual void applyDecay(std::vector<float>& impulseResponse) = 0;
};

} // namespace qv::dsp
