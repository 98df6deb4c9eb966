#pragma once

#include "dsp/processing/IProcessor.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

namespace qv::dsp::testing
{

/** A sine of the given frequency at 48 kHz. */
inline std::vector<float> makeSine(float frequencyHz, std::size_t length, float amplitude = 1.0f)
{
    std::vector<float> samples(length);
    for (std::size_t i = 0; i < length; ++i)
        samples[i] =
            amplitude * static_cast<float>(std::sin(2.0 * M_PI * frequencyHz * static_cast<double>(i) / 48000.0));
    return samples;
}

/** Root mean square of the second half of a signal, after the filters have settled. */
inline double settledRms(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (std::size_t i = samples.size() / 2; i < samples.size(); ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(samples.size() - samples.size() / 2));
}

/** Steady-state gain in dB of a filter at one frequency; filter maps a whole signal to its output. */
inline double gainDbAt(float frequencyHz, const std::function<std::vector<float>(std::vector<float>)>& filter)
{
    const std::vector<float> input = makeSine(frequencyHz, 48000);
    return 20.0 * std::log10(settledRms(filter(input)) / settledRms(input));
}

/** Runs a whole signal through an IProcessor in blocks and collects channel `channel` of the output. */
inline std::vector<float> processInBlocks(IProcessor& processor, std::vector<float> signal, std::size_t blockSize,
                                          std::size_t channel = 0)
{
    std::vector<float> output;
    output.reserve(signal.size());
    for (std::size_t done = 0; done < signal.size(); done += blockSize)
    {
        const std::size_t length = std::min(blockSize, signal.size() - done);
        const BufferView out = processor.process(makeMonoView(signal.data() + done, length));
        output.insert(output.end(), out.channels[channel], out.channels[channel] + out.numFrames);
    }
    return output;
}

} // namespace qv::dsp::testing
