#pragma once

#include "dsp/filters/BiquadCoefficients.h"
#include "dsp/filters/ILowPassProcessor.h"

#include <cstddef>
#include <vector>

namespace qv::dsp
{

/** Butterworth-Q low-pass that restarts from zero memory on every call, so each block is
    filtered as an impulse response of its own. Passes blocks unchanged until a positive cutoff is
    set. For a continuous stream use BiquadFilterProcessor instead. */
class LowPassProcessor final : public ILowPassProcessor
{
public:
    /** Prepares the output for blocks of blockSize frames. */
    LowPassProcessor(float sampleRate, std::size_t blockSize);

    /** Filters channel 0 of the input from zero memory; returns one channel of its length. */
    BufferView process(const BufferView& input) override;
    void setCutoff(float cutoffHz) override;

    /** Current cutoff in Hz after clamping. */
    float getCutoff() const noexcept { return cutoff; }

private:
    float sampleRate;
    float cutoff;
    BiquadCoefficients coefficients;
    std::vector<float> output;
};

} // namespace qv::dsp
