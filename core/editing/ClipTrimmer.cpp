/*
 * Cuts one range of frames out of every channel of a clip and scales its ends with linear ramps.
 * trim takes the frame range from findCut, gives up when it is empty, then copies, fades in and
 * fades out each channel in turn. The source clip is only read; the result owns new sample
 * vectors.
 */
#include "core/editing/ClipTrimmer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace qv::orvela::core
{

namespace
{

// NaN is taken as 0 so that a damaged value cuts nothing odd instead of reaching a cast.
float clampFraction(float value)
{
    // Written as a negated test because comparisons with NaN are false; value <= 0.0f would let
    // NaN through.
    if (!(value > 0.0f))
        return 0.0f;
    return std::min(value, 1.0f);
}

std::uint64_t framesAt(std::uint64_t frames, float fraction)
{
    return static_cast<std::uint64_t>(static_cast<float>(frames) * fraction);
}

void applyFadeIn(std::vector<float>& samples, std::uint64_t fadeFrames)
{
    for (std::uint64_t i = 0; i < fadeFrames; ++i)
        samples[i] *= static_cast<float>(i) / static_cast<float>(fadeFrames);
}

void applyFadeOut(std::vector<float>& samples, std::uint64_t fadeFrames)
{
    // Needs fadeFrames <= samples.size(), or this unsigned subtraction wraps; trim's min with
    // length ensures it.
    const std::uint64_t first = samples.size() - fadeFrames;
    for (std::uint64_t i = 0; i < fadeFrames; ++i)
        samples[first + i] *= 1.0f - static_cast<float>(i) / static_cast<float>(fadeFrames);
}

} // namespace

ClipTrimmer::FrameRange ClipTrimmer::findCut(std::uint64_t frames, float start, float end)
{
    const float lo = std::min(clampFraction(start), clampFraction(end));
    const float hi = std::max(clampFraction(start), clampFraction(end));
    const std::uint64_t firstFrame = framesAt(frames, lo);
    // Float rounding can overshoot the clip: 16777219 frames become 16777220 at fraction 1, so the
    // end is capped.
    const std::uint64_t endFrame = std::min(frames, framesAt(frames, hi));
    return firstFrame < endFrame ? FrameRange{firstFrame, endFrame} : FrameRange{firstFrame, firstFrame};
}

std::optional<AudioClip> ClipTrimmer::trim(const AudioClip& clip, float start, float end, float fadeIn, float fadeOut)
{
    const auto [firstFrame, endFrame] = findCut(clip.getNumFrames(), start, end);
    if (firstFrame >= endFrame)
        return std::nullopt;

    const std::uint64_t length = endFrame - firstFrame;
    // Fades scale with the cut, not the clip: 1000 frames cut from 0.25 to 0.75 keep 500, so
    // fadeIn 0.5 covers 250.
    const std::uint64_t fadeInFrames = std::min(length, framesAt(length, clampFraction(fadeIn)));
    const std::uint64_t fadeOutFrames = std::min(length, framesAt(length, clampFraction(fadeOut)));

    std::vector<std::vector<float>> channels;
    channels.reserve(clip.getNumChannels());
    for (std::size_t c = 0; c < clip.getNumChannels(); ++c)
    {
        const auto& source = clip.getChannel(c);
        std::vector<float> part(source.begin() + static_cast<std::ptrdiff_t>(firstFrame),
                                source.begin() + static_cast<std::ptrdiff_t>(endFrame));
        applyFadeIn(part, fadeInFrames);
        applyFadeOut(part, fadeOutFrames);
        channels.push_back(std::move(part));
    }
    return AudioClip(std::move(channels), clip.getSampleRate());
}

} // namespace qv::orvela::core
