/*
 * Copies a stretch of a borrowed clip, scaled by the clip gain, into the voice's own two buffers,
 * so later filtering never touches the clip. read overwrites the block, and addScaled then adds
 * further stretches of the same clip on top, so it must follow that block's read. Both return
 * early when getClipFrames gives 0, before the clip pointer is used.
 */
#include "audio/players/PlayerVoice.h"

#include <algorithm>
#include <utility>

namespace qv::orvela::audio
{

PlayerVoice::PlayerVoice(std::size_t blockSize) : left(blockSize, 0.0f), right(blockSize, 0.0f) {}

void PlayerVoice::prepare(std::size_t blockSize)
{
    left.assign(blockSize, 0.0f);
    right.assign(blockSize, 0.0f);
}

const core::AudioClip* PlayerVoice::exchangeClip(const core::AudioClip* newClip) noexcept
{
    return std::exchange(clip, newClip);
}

// Needs a clip with at least one channel.
std::size_t PlayerVoice::rightChannel() const noexcept
{
    // A mono clip feeds both sides.
    return std::min<std::size_t>(1, clip->getNumChannels() - 1);
}

// Expects offset + available to be at most frames, as read ensures; the three parts then cover the
// whole block and leave nothing of the previous one.
void PlayerVoice::fillSide(std::vector<float>& buffer, std::size_t channel, std::size_t position, std::size_t offset,
                           std::size_t available, std::size_t frames) noexcept
{
    const float* source = clip->getChannel(channel).data() + position;
    float* target = buffer.data();
    std::fill(target, target + offset, 0.0f);
    for (std::size_t i = 0; i < available; ++i)
        target[offset + i] = source[i] * gain;
    std::fill(target + offset + available, target + frames, 0.0f);
}

dsp::BufferView PlayerVoice::read(std::size_t position, std::size_t frames, std::size_t offset) noexcept
{
    const std::size_t clipFrames = getClipFrames();
    if (clipFrames == 0)
        return {};
    frames = std::min(frames, left.size());
    offset = std::min(offset, frames);
    // The inner min keeps the unsigned subtraction from wrapping once position is past the end.
    // With 1000 clip frames, position 900, a 256-frame block and offset 100, this gives 100: 100
    // silent frames, 100 of clip, 56 silent.
    const std::size_t available = std::min(clipFrames - std::min(clipFrames, position), frames - offset);
    fillSide(left, 0, position, offset, available, frames);
    fillSide(right, rightChannel(), position, offset, available, frames);

    dsp::BufferView result;
    result.channels[0] = left.data();
    result.channels[1] = right.data();
    result.numChannels = 2;
    result.numFrames = frames;
    return result;
}

void PlayerVoice::addScaled(std::size_t position, std::size_t firstFrame, std::size_t frames,
                            const float* gains) noexcept
{
    const std::size_t clipFrames = getClipFrames();
    frames = std::min(frames, left.size());
    if (clipFrames == 0 || firstFrame >= frames || position >= clipFrames)
        return;
    // Both differences are above zero after the return above.
    const std::size_t count = std::min(clipFrames - position, frames - firstFrame);
    const float* sourceLeft = clip->getChannel(0).data() + position;
    const float* sourceRight = clip->getChannel(rightChannel()).data() + position;
    for (std::size_t i = 0; i < count; ++i)
    {
        // Gains are indexed by block frame, not by distance into the clip.
        const float scale = gain * gains[firstFrame + i];
        left[firstFrame + i] += sourceLeft[i] * scale;
        right[firstFrame + i] += sourceRight[i] * scale;
    }
}

} // namespace qv::orvela::audio
