#pragma once

#include "core/model/AudioClip.h"
#include "dsp/buffers/BufferView.h"

#include <cstddef>
#include <vector>

namespace qv::orvela::audio
{

/** One clip of a sample player read through the clip gain into two channels: a mono clip feeds
    both sides, a stereo clip keeps its channels apart. The player runs the channels through its
    equalizer afterwards. The clip is borrowed; its owner on the message thread keeps it alive.
    Thread: audio thread once built; read allocates nothing. */
class PlayerVoice
{
public:
    /** Buffers for blocks of up to blockSize frames. */
    explicit PlayerVoice(std::size_t blockSize);

    /** Resizes and clears the buffers; the clip and the gain stay. Not for the audio thread: it
        allocates; call while the engine is not processing. */
    void prepare(std::size_t blockSize);

    /** Two channels of frames (at most the block size) scaled by the gain: silence up to
        offset, then the clip from clip frame position on; the clip past its end reads as
        silence (the player's filters still ring out over it). The view points into this voice's
        buffers, which the caller may filter in place until the next read. The empty view when
        there is no clip or it has no frames. */
    dsp::BufferView read(std::size_t position, std::size_t frames, std::size_t offset = 0) noexcept;

    /** Adds the clip from clip frame position on, scaled by the gain and by gains[i], into frames
        firstFrame .. frames - 1 of the buffers the last read filled (frames at most what that
        read returned). Nothing without a clip. */
    void addScaled(std::size_t position, std::size_t firstFrame, std::size_t frames, const float* gains) noexcept;

    /** Swaps the clip and returns the previous one. */
    const core::AudioClip* exchangeClip(const core::AudioClip* newClip) noexcept;

    /** The clip's frame count, 0 without a clip. */
    std::size_t getClipFrames() const noexcept { return clip != nullptr ? clip->getNumFrames() : 0; }

    /** Sets the clip gain (linear). */
    void setGain(float newGain) noexcept { gain = newGain; }

private:
    void fillSide(std::vector<float>& buffer, std::size_t channel, std::size_t position, std::size_t offset,
                  std::size_t available, std::size_t frames) noexcept;
    std::size_t rightChannel() const noexcept;

    const core::AudioClip* clip = nullptr;
    float gain = 1.0f;
    std::vector<float> left;
    std::vector<float> right;
};

} // namespace qv::orvela::audio
