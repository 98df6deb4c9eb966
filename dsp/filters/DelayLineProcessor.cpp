#include "dsp/filters/DelayLineProcessor.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace qv::dsp
{
namespace
{
// Output room reserved up front: the library streams 256-frame blocks, so a steady stream never
// reallocates on the render thread.
constexpr std::size_t reservedFrames = 1024;
} // namespace

DelayLineProcessor::DelayLineProcessor(float sampleRate_, std::chrono::duration<double> maximumDelay)
    : sampleRate(sampleRate_),
      maximumDelaySamples(static_cast<float>(static_cast<double>(sampleRate_) * maximumDelay.count())),
      // Three more than the longest delay: the cubic read needs the samples on both sides of it.
      ring(static_cast<std::size_t>(std::ceil(std::max(maximumDelaySamples, 0.0f))) + 3, 0.0f)
{
    output.reserve(reservedFrames);
}

BufferView DelayLineProcessor::process(const BufferView& input)
{
    assert(input.numChannels >= 2 && "the delay line needs a delay channel");
    const float* signal = input.channels[0];
    const float* delayMs = input.channels[1];
    const float samplesPerMs = sampleRate / 1000.0f;
    output.resize(input.numFrames);
    for (std::size_t i = 0; i < input.numFrames; ++i)
    {
        const std::size_t newest = writePosition;
        ring[newest] = signal[i];
        writePosition = newest + 1 == ring.size() ? 0 : newest + 1;
        float delaySamples = samplesPerMs * delayMs[i];
        if (!std::isfinite(delaySamples))
            delaySamples = 0.0f;
        output[i] = read(newest, std::clamp(delaySamples, 0.0f, maximumDelaySamples));
    }
    return makeMonoView(output.data(), output.size());
}

float DelayLineProcessor::read(std::size_t newest, float delaySamples) const noexcept
{
    const std::size_t k = static_cast<std::size_t>(delaySamples);
    const float t = delaySamples - static_cast<float>(k);
    float ym1, y0, y1, y2;
    if (k >= 1 && newest >= k + 2)
    {
        // The usual case: the four samples lie side by side, oldest first.
        const float* p = ring.data() + (newest - k - 2);
        y2 = p[0];
        y1 = p[1];
        y0 = p[2];
        ym1 = p[3];
    }
    else
    {
        ym1 = recent(newest, k == 0 ? 0 : k - 1);
        y0 = recent(newest, k);
        y1 = recent(newest, k + 1);
        y2 = recent(newest, k + 2);
    }
    const float c1 = 0.5f * (y1 - ym1);
    const float c2 = ym1 - 2.5f * y0 + 2.0f * y1 - 0.5f * y2;
    const float c3 = 1.5f * (y0 - y1) + 0.5f * (y2 - ym1);
    return ((c3 * t + c2) * t + c1) * t + y0;
}

float DelayLineProcessor::recent(std::size_t newest, std::size_t samplesBack) const noexcept
{
    // A compare and subtract in place of a modulo: a division per read would dominate the cost.
    const std::size_t size = ring.size();
    const std::size_t back = std::min(samplesBack, size - 1);
    return ring[newest >= back ? newest - back : newest + size - back];
}

} // namespace qv::dsp
