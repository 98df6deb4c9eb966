#pragma once

#include "dsp/filters/BiquadCoefficients.h"
#include "dsp/filters/BiquadFilterType.h"
#include "dsp/filters/IBiquadFilterProcessor.h"

#include <cstddef>
#include <vector>

namespace qv::dsp
{

/** Direct-form-I biquad with the cookbook low-pass, high-pass, shelf and peak shapes, gain given
    as a linear factor; an unknown type passes the signal through. Safe on the audio thread: it
    allocates only for a block longer than any before (the construction block size included). */
class BiquadFilterProcessor final : public IBiquadFilterProcessor
{
public:
    /** Starts at a quarter of the sample rate, Q 1/sqrt(2), gain 1, with cleared memory. */
    BiquadFilterProcessor(BiquadFilterType type, float sampleRate, std::size_t blockSize);

    /** Filters channel 0 of the input, continuing from the previous block's memory; returns one
        channel of the input's length. The input may be this filter's own previous output. */
    BufferView process(const BufferView& input) override;
    void setFrequency(float frequencyHz) override;
    void setQ(float q) override;
    void setGain(float gain) override;

    /** Current frequency in Hz after clamping. */
    float getFrequency() const noexcept { return frequency; }
    /** Current quality factor after clamping. */
    float getQ() const noexcept { return q; }
    /** Current linear gain. */
    float getGain() const noexcept { return gain; }

private:
    void updateCoefficients() noexcept;

    BiquadFilterType type;
    float sampleRate;
    float frequency;
    float q = 0.70710677f;
    float gain = 1.0f;
    BiquadCoefficients coefficients;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    std::vector<float> output;
};

} // namespace qv::dsp
