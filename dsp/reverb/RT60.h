#pragma once

#include "dsp/reverb/IRT60.h"

#include <cstddef>

namespace qv::dsp
{

/** The decay envelope of one band of a synthetic reverb tail: a running-product exponential
    (exactly -60 dB after the decay length) followed by a 5 ms raised-cosine fade-out so that a
    truncated tail ends on zero. */
class RT60 final : public IRT60
{
public:
    /** An envelope at that rate with a decay length of 0 (silencing) until setDecayTime. */
    explicit RT60(float sampleRate);

    void setDecayTime(const std::chrono::duration<float>& seconds) override;
    void applyDecay(std::vector<float>& impulseResponse) override;

    /** The decay length in samples: the integer part of sample rate times the decay time. */
    std::size_t getDecayLength() const noexcept { return decayLength; }

private:
    void applyFadeOut(std::vector<float>& impulseResponse) const;

    float sampleRate;
    std::size_t decayLength = 0;
};

} // namespace qv::dsp
