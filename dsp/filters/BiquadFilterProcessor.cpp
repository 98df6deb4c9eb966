/*
 * Keeps one filter's settings and four memory values, and runs blocks through them. Each setter
 * stores a bounded or raw value and redesigns the coefficients at once, leaving the memory alone,
 * so a change mid-stream continues from the last samples.
 */
#include "dsp/filters/BiquadFilterProcessor.h"

#include <algorithm>

namespace qv::dsp
{

BiquadFilterProcessor::BiquadFilterProcessor(BiquadFilterType type_, float sampleRate_, std::size_t blockSize)
    : type(type_),
      sampleRate(sampleRate_),
      frequency(sampleRate_ * 0.25f)
{
    output.reserve(blockSize);
    output.resize(blockSize, 0.0f);
    // Needed here because the coefficients default to a pass-through until designed.
    updateCoefficients();
}

BufferView BiquadFilterProcessor::process(const BufferView& input)
{
    const float* in = input.channels[0];
    // A caller may feed this filter its own last output; that block is never longer than the
    // buffer, so resizing cannot move it.
    output.resize(input.numFrames);
    if (in != output.data())
        std::copy_n(in, input.numFrames, output.data());
    runBiquad(coefficients, output.data(), output.size(), x1, x2, y1, y2);
    return makeMonoView(output.data(), output.size());
}

void BiquadFilterProcessor::setFrequency(float frequencyHz)
{
    // Stays strictly between zero and half the sample rate: at 48 kHz, 30000 Hz becomes 23976 Hz.
    frequency = std::clamp(frequencyHz, 0.001f, sampleRate * 0.5f * 0.999f);
    updateCoefficients();
}

void BiquadFilterProcessor::setQ(float newQ)
{
    q = std::max(0.001f, newQ);
    updateCoefficients();
}

void BiquadFilterProcessor::setGain(float newGain)
{
    gain = newGain;
    updateCoefficients();
}

void BiquadFilterProcessor::updateCoefficients() noexcept
{
    coefficients = BiquadCoefficients::design(type, sampleRate, frequency, q, gain);
}

} // namespace qv::dsp
