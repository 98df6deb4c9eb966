#include "audio/engine/NonFiniteOutputGuard.h"

#include <algorithm>
#include <cstring>

namespace qv::orvela::audio
{

bool holdsNonFiniteSample(const float* samples, std::size_t count) noexcept
{
    // A float is NaN or infinite exactly when its exponent bits are all set. Testing the bits
    // with integer operations, and only once per block, lets the loop run on vectors without a
    // branch per sample.
    constexpr std::uint32_t exponentBits = 0x7F800000u;
    std::uint32_t found = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, samples + i, sizeof(bits));
        found |= static_cast<std::uint32_t>((bits & exponentBits) == exponentBits);
    }
    return found != 0;
}

bool NonFiniteOutputGuard::protect(dsp::BufferView& block) noexcept
{
    bool nonFinite = false;
    for (std::size_t channel = 0; channel < block.numChannels; ++channel)
        nonFinite = nonFinite || holdsNonFiniteSample(block.channels[channel], block.numFrames);
    if (!nonFinite)
        return false;
    for (std::size_t channel = 0; channel < block.numChannels; ++channel)
        std::fill(block.channels[channel], block.channels[channel] + block.numFrames, 0.0f);
    silencedBlocks.fetch_add(1, std::memory_order_relaxed);
    return true;
}

} // namespace qv::orvela::audio
