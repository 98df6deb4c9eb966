#pragma once

#include "audio/ThreeBandEqualizer.h"
#include "core/AudioClip.h"
#include "dsp/BufferView.h"
#include "dsp/IFactory.h"

#include <cstddef>
#include <vector>

namespace qv::orvela::audio
{

/** One clip of a sample player read through gain and a stereo three-band equalizer: a mono clip
    feeds both sides, a stereo clip keeps its channels apart. The clip is borrowed; its owner on
    the message thread keeps it alive. Thread: audio thread once built; read allocates nothing. */
class PlayerVoice
{
public:
    /** Buffers and equalizers for blocks of up to blockSize frames. */
    PlayerVoice(double sampleRate, std::size_t blockSize, dsp::IFactory& factory);

    /** Resizes and clears the buffers and rebuilds the equalizers (gains kept); the clip and the
        gain stay. Not for the audio thread: it allocates; call while the engine is not processing. */
    void prepare(double sampleRate, std::size_t blockSize, dsp::IFactory& factory);

    /** Two channels of frames (at most the block size) starting at clip frame position: the
        clip past its end reads as silence that still runs through the filters, so they ring
        out. The empty view when there is no clip or it has no frames. */
    dsp::BufferView read(std::size_t position, std::size_t frames) noexcept;

    /** Swaps the clip and returns the previous one. */
    const core::AudioClip* exchangeClip(const core::AudioClip* newClip) noexcept;

    /** The clip's frame count, 0 without a clip. */
    std::size_t getClipFrames() const noexcept { return clip != nullptr ? clip->getNumFrames() : 0; }

    /** Sets the clip gain (linear). */
    void setGain(float newGain) noexcept { gain = newGain; }

    /** The equalizer of side 0 (left) or 1 (right). */
    ThreeBandEqualizer& equalizer(std::size_t side) noexcept { return side == 0 ? leftEqualizer : rightEqualizer; }

private:
    void fillSide(std::vector<float>& buffer, std::size_t channel, std::size_t position, std::size_t available,
                  std::size_t frames) noexcept;

    ThreeBandEqualizer leftEqualizer;
    ThreeBandEqualizer rightEqualizer;
    const core::AudioClip* clip = nullptr;
    float gain = 1.0f;
    std::vector<float> left;
    std::vector<float> right;
};

} // namespace qv::orvela::audio
