/*
 * Filters each block in its own output buffer, with coefficients that change only when a cutoff is
 * set.
 */
#include "dsp/filters/LowPassProcessor.h"

#include <algorithm>

namespace qv::dsp
{

LowPassProcessor::LowPassProcessor(float sampleRate_, std::size_t blockSize)
    : sampleRate(sampleRate_),
      cutoff(sampleRate_ * 0.25f),
      output(blockSize, 0.0f)
{
}

BufferView LowPassProcessor::process(const BufferView& input)
{
    const float* in = input.channels[0];
    output.resize(input.numFrames);
    if (in != output.data())
        std::copy_n(in, input.numFrames, output.data());
    // Local, so no tail of one block leaks into the next.
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    runBiquad(coefficients, output.data(), output.size(), x1, x2, y1, y2);
    return makeMonoView(output.data(), output.size());
}

void LowPassProcessor::setCutoff(float cutoffHz)
{
    cutoff = std::min(cutoffHz, sampleRate * 0.5f * 0.999f);
    // Default coefficients have b0 at 1 and the rest at 0, so each output sample equals its input.
    if (cutoff <= 0.0f)
        coefficients = BiquadCoefficients{};
    else
        coefficients = BiquadCoefficients::design(BiquadFilterType::LowPass, sampleRate, cutoff, 0.70710677f, 1.0f);
}

} // namespace qv::dsp
