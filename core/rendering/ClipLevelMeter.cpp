/*
 * Measures how loud each channel of a clip is around a playback position, as a meter reading from
 * 0 to 1. A short window of frames is averaged as RMS, scaled by the gain and mapped linearly in
 * decibels.
 */
#include "core/rendering/ClipLevelMeter.h"

#include "core/model/AudioClip.h"
#include "core/units/Decibels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace qv::orvela::core
{

namespace
{

struct FrameRange
{
    std::size_t begin;
    std::size_t end;
};

FrameRange windowAround(const AudioClip& clip, float position)
{
    const auto frames = clip.getNumFrames();
    // A NaN position counts as 0: it must never reach the conversion to a frame index.
    const double fraction = std::isnan(position) ? 0.0 : std::clamp(static_cast<double>(position), 0.0, 1.0);
    const auto centre = static_cast<std::size_t>(static_cast<double>(frames) * fraction);
    // At least one frame to each side, so a clip with frames never gives an empty window, even at
    // position 0 or 1. The window is cut at the clip's ends: with 1000 frames, position 1 and a
    // half width of 100 it covers frames 900 to 999.
    const auto half =
        std::max<std::size_t>(static_cast<std::size_t>(clip.getSampleRate() * ClipLevelMeter::windowSeconds * 0.5), 1);
    return {centre > half ? centre - half : 0, std::min(centre + half, frames)};
}

double rms(const std::vector<float>& samples, FrameRange range)
{
    if (range.end <= range.begin)
        return 0.0;
    double sum = 0.0;
    for (auto i = range.begin; i < range.end; ++i)
        sum += static_cast<double>(samples[i]) * static_cast<double>(samples[i]);
    return std::sqrt(sum / static_cast<double>(range.end - range.begin));
}

} // namespace

std::vector<float> ClipLevelMeter::measureLevels(const AudioClip& clip, float position, float gainDb)
{
    std::vector<float> levels(clip.getNumChannels(), 0.0f);
    if (clip.getNumFrames() == 0)
        return levels;
    const auto range = windowAround(clip, position);
    const auto gain = dbToGain(gainDb);
    for (std::size_t channel = 0; channel < levels.size(); ++channel)
    {
        const auto levelDb = gainToDb(rms(clip.getChannel(channel), range) * gain, floorDb);
        // Maps the floor to 0 and 0 dB to 1; louder levels stay at 1. If the floor were -60, a
        // level of -15 dB would read 45 / 60 = 0.75.
        levels[channel] = static_cast<float>(std::clamp((levelDb - floorDb) / -floorDb, 0.0, 1.0));
    }
    return levels;
}

} // namespace qv::orvela::core
