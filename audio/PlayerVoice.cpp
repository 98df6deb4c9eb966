/*
 * Copies a stretch of a borrowed clip into two side buffers, scaled by the gain and padded with
 * silence past the clip's end. The view that read returns points into those buffers, so it holds
 * only until the next read or prepare.
 */
#include "audio/PlayerVoice.h"

#include <algorithm>
#include <utility>

namespace qv::orvela::audio
{

PlayerVoice::PlayerVoice(std::size_t blockSize) : left(blockSize, 0.0f), right(blockSize, 0.0f)
{
}

void PlayerVoice::prepare(std::size_t blockSize)
{
    left.assign(blockSize, 0.0f);
    right.assign(blockSize, 0.0f);
}

const core::AudioClip* PlayerVoice::exchangeClip(const core::AudioClip* newClip) noexcept
{
    // The caller takes over the old pointer and must see to its release.
    return std::exchange(clip, newClip);
}

void PlayerVoice::fillSide(std::vector<float>& buffer, std::size_t channel, std::size_t position,
                           std::size_t available, std::size_t frames) noexcept
{
    const float* source = clip->getChannel(channel).data() + position;
    for (std::size_t i = 0; i < available; ++i)
        buffer[i] = source[i] * gain;
    std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(available),
              buffer.begin() + static_cast<std::ptrdiff_t>(frames), 0.0f);
}

dsp::BufferView PlayerVoice::read(std::size_t position, std::size_t frames) noexcept
{
    const std::size_t clipFrames = getClipFrames();
    if (clipFrames == 0)
        return {};
    frames = std::min(frames, left.size());
    // The inner min keeps the subtraction from wrapping: 1000 clip frames read from 900 for 256
    // give 100 samples and 156 zeros.
    const std::size_t available = std::min(clipFrames - std::min(clipFrames, position), frames);
    const std::size_t lastChannel = clip->getNumChannels() - 1;
    fillSide(left, 0, position, available, frames);
    // A mono clip has lastChannel 0, so both sides read channel 0.
    fillSide(right, std::min<std::size_t>(1, lastChannel), position, available, frames);

    dsp::BufferView result;
    result.channels[0] = left.data();
    result.channels[1] = right.data();
    result.numChannels = 2;
    result.numFrames = frames;
    return result;
}

} // namespace qv::orvela::audio
