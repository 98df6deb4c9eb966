#include "audio/engine/OutputLevelMeter.h"

#include <algorithm>
#include <cmath>

namespace qv::orvela::audio
{

OutputLevelMeter::OutputLevelMeter(std::size_t channelCount)
    : levels(channelCount)
{
    for (auto& level : levels)
        level.store(0.0f, std::memory_order_relaxed);
}

float OutputLevelMeter::getLevel(std::size_t channel) const
{
    return channel < levels.size() ? levels[channel].load(std::memory_order_relaxed) : 0.0f;
}

void OutputLevelMeter::measure(const dsp::BufferView& buffer) noexcept
{
    for (std::size_t channel = 0; channel < levels.size(); ++channel)
    {
        float peak = 0.0f;
        if (channel < buffer.numChannels)
        {
            const float* samples = buffer.channels[channel];
            for (std::size_t i = 0; i < buffer.numFrames; ++i)
                peak = std::max(peak, std::fabs(samples[i]));
        }
        levels[channel].store(peak, std::memory_order_relaxed);
    }
}

void OutputLevelMeter::clear() noexcept
{
    for (auto& level : levels)
        level.store(0.0f, std::memory_order_relaxed);
}

} // namespace qv::orvela::audio
