/*
 * Turns a countdown that outlives each sub-block into one gain per frame, so a fade begun in one
 * block carries on in the next.
 */
#include "audio/players/StopFader.h"

#include <algorithm>

namespace qv::orvela::audio
{

StopFader::StopFader(double sampleRate, std::size_t blockSize)
{
    prepare(sampleRate, blockSize);
}

void StopFader::prepare(double sampleRate, std::size_t blockSize)
{
    length = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(sampleRate * 0.005));
    remaining = 0;
    gains.assign(blockSize, 1.0f);
}

void StopFader::fillGains(std::size_t frames, std::size_t fadeStartFrame) noexcept
{
    frames = std::min(frames, gains.size());
    const auto total = static_cast<float>(length);
    for (std::size_t i = 0; i < frames; ++i)
    {
        if (i < fadeStartFrame)
        {
            gains[i] = 1.0f;
            continue;
        }
        // Counting down before dividing gives the first faded frame 239/240 at 48 kHz; the check
        // keeps the unsigned count from wrapping below 0.
        if (remaining > 0)
            --remaining;
        gains[i] = static_cast<float>(remaining) / total;
    }
}

} // namespace qv::orvela::audio
