/*
 * Sums five sine harmonics for each input sample, which is taken as a phase in cycles, with each
 * harmonic weighted by its stored gain.
 */
#include "dsp/generators/AdditiveProcessor.h"

#include <cmath>
#include <numbers>

namespace qv::dsp
{

AdditiveProcessor::AdditiveProcessor(std::size_t blockSize) : output(blockSize, 0.0f) {}

void AdditiveProcessor::setHarmonicGain(std::size_t index, float gain)
{
    if (index < harmonicCount)
        gains[index] = gain;
}

BufferView AdditiveProcessor::process(const BufferView& input)
{
    const std::size_t frames = input.numFrames;
    output.resize(frames);
    for (std::size_t i = 0; i < frames; ++i)
    {
        // A NaN phase fails the range test too. At 0.25 the second harmonic adds about nothing and
        // the third subtracts its gain.
        const double phase = input.channels[0][i];
        double sum = 0.0;
        if (phase >= 0.0 && phase <= 1.0)
            for (std::size_t k = 0; k < harmonicCount; ++k)
                sum += gains[k] * std::sin(static_cast<double>(k + 1) * 2.0 * std::numbers::pi * phase);
        output[i] = static_cast<float>(sum);
    }
    return makeMonoView(output.data(), frames);
}

} // namespace qv::dsp
