#include "audio/engine/OutputLevelMeter.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace qv::orvela::audio
{

OutputLevelMeter::OutputLevelMeter(std::size_t channelCount) : levels(channelCount)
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
        std::uint32_t largest = 0;
        if (channel < buffer.numChannels)
        {
            // The largest magnitude is the largest bit pattern with the sign cleared: for
            // non-negative floats the two orders agree, and an integer maximum runs on vectors where
            // a float one, bound by its NaN rules, runs a sample at a time. A NaN, above infinity in
            // that order, is left out as the float comparison left it out.
            constexpr std::uint32_t magnitudeBits = 0x7FFFFFFFu;
            constexpr std::uint32_t infinityBits = 0x7F800000u;
            const float* samples = buffer.channels[channel];
            for (std::size_t i = 0; i < buffer.numFrames; ++i)
            {
                const std::uint32_t bits = std::bit_cast<std::uint32_t>(samples[i]) & magnitudeBits;
                largest = std::max(largest, bits > infinityBits ? 0u : bits);
            }
        }
        levels[channel].store(std::bit_cast<float>(largest), std::memory_order_relaxed);
    }
}

void OutputLevelMeter::clear() noexcept
{
    for (auto& level : levels)
        level.store(0.0f, std::memory_order_relaxed);
}

} // namespace qv::orvela::audio
