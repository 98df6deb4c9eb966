/*
 * Generates a mono buffer of sparse random pulses by dividing time into cells and placing one
 * pulse at a random spot in each. Cell size follows a density that moves linearly from the start
 * to the end value. Settings are read when process runs, and the returned view points into the
 * output member, which the next call overwrites.
 */
#include "dsp/reverb/VelvetNoiseProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qv::dsp
{

VelvetNoiseProcessor::VelvetNoiseProcessor(float rate)
    : sampleRate(rate),
      generator(static_cast<std::mt19937::result_type>(std::random_device{}()))
{
}

void VelvetNoiseProcessor::setStartDensity(std::size_t pulsesPerSecond)
{
    // At least 1, since the density divides the sample rate.
    startDensity = std::max<std::size_t>(1, pulsesPerSecond);
}

void VelvetNoiseProcessor::setEndDensity(std::size_t pulsesPerSecond)
{
    endDensity = std::max<std::size_t>(1, pulsesPerSecond);
}

void VelvetNoiseProcessor::setAmplitudeSpread(float percent)
{
    amplitudeSpread = percent;
}

void VelvetNoiseProcessor::setDuration(std::chrono::duration<double> newDuration)
{
    duration = newDuration;
}

std::size_t VelvetNoiseProcessor::lengthInSamples() const
{
    const double samples = std::round(static_cast<double>(sampleRate) * duration.count());
    // A negative or undefined length generates nothing rather than a huge buffer.
    return samples > 0.0 ? static_cast<std::size_t>(samples) : 0;
}

std::size_t VelvetNoiseProcessor::spacingAt(std::size_t position, std::size_t length) const
{
    const double start = static_cast<double>(startDensity);
    const double end = static_cast<double>(endDensity);
    // Halfway from 1000 to 2000 pulses per second the density is 1500, so at 48000 Hz a cell is 32
    // samples.
    const double density = start + (end - start) * static_cast<double>(position) / static_cast<double>(length);
    const double spacing = std::round(static_cast<double>(sampleRate) / density);
    // A cell of at least one sample keeps the loop in process advancing and stops spacing - 1 from
    // wrapping.
    return spacing >= 1.0 ? static_cast<std::size_t>(spacing) : 1;
}

float VelvetNoiseProcessor::drawPulse(float minimumMagnitude)
{
    const float sign = (generator() & 0x80000000u) != 0 ? 1.0f : -1.0f;
    const auto u = static_cast<std::uint32_t>(generator());
    // The top 24 bits fit a float exactly, so the fraction stays below 1.
    const float fraction = static_cast<float>(u >> 8) * 0x1p-24f;
    return (minimumMagnitude + fraction * (1.0f - minimumMagnitude)) * sign;
}

BufferView VelvetNoiseProcessor::process(const BufferView&)
{
    const std::size_t length = lengthInSamples();
    output.assign(length, 0.0f);
    if (length == 0)
        return {};

    // Spread 0 gives pulses of exactly 1 or -1; spread 25 gives magnitudes from 0.75 up to 1.
    const float minimumMagnitude = 1.0f - amplitudeSpread / 100.0f;
    for (std::size_t position = 0; position < length;)
    {
        const std::size_t spacing = spacingAt(position, length);
        std::uniform_int_distribution<std::size_t> offsetDistribution(0, spacing - 1);
        const std::size_t offset = offsetDistribution(generator);
        // The last cell can reach past the end; a pulse landing there is dropped.
        if (position + offset < length)
            output[position + offset] = drawPulse(minimumMagnitude);
        position += spacing;
    }
    return makeMonoView(output.data(), length);
}

} // namespace qv::dsp
