/*
 * Cuts a stereo send of arbitrary length into fixed blocks for the reverb. One position indexes
 * both the send being filled and the wet block being played, so each frame stored is matched by
 * one wet frame added to the mix. When the block is full the reverb runs and replaces the wet
 * block before position returns to 0.
 */
#include "audio/reverb/ReverbBlockAligner.h"

#include <algorithm>

namespace qv::orvela::audio
{

ReverbBlockAligner::ReverbBlockAligner(ReverbTailProcessor& reverbToFeed, std::size_t blockSize)
    : reverb(reverbToFeed),
      blockFrames(blockSize),
      sendLeft(blockSize, 0.0f),
      sendRight(blockSize, 0.0f),
      wetLeft(blockSize, 0.0f),
      wetRight(blockSize, 0.0f)
{
    reverb.setLookaheadFrames(blockFrames);
}

// Leaves the reverb's own state and its look-ahead alone; only the buffers here start over.
void ReverbBlockAligner::reset() noexcept
{
    position = 0;
    for (auto* buffer : {&sendLeft, &sendRight, &wetLeft, &wetRight})
        std::fill(buffer->begin(), buffer->end(), 0.0f);
    wetSilent = true;
}

void ReverbBlockAligner::process(const float* inLeft, const float* inRight, float* mixLeft, float* mixRight,
                                 std::size_t frames) noexcept
{
    for (std::size_t done = 0; done < frames;)
    {
        // A piece never crosses a block boundary: with blocks of 256 and position 200, 100 frames
        // split into 56, a reverb run, then 44 from position 0.
        const std::size_t piece = std::min(frames - done, blockFrames - position);
        std::copy(inLeft + done, inLeft + done + piece, sendLeft.begin() + static_cast<std::ptrdiff_t>(position));
        std::copy(inRight + done, inRight + done + piece, sendRight.begin() + static_cast<std::ptrdiff_t>(position));
        if (!wetSilent)
            for (std::size_t i = 0; i < piece; ++i)
            {
                mixLeft[done + i] += wetLeft[position + i];
                mixRight[done + i] += wetRight[position + i];
            }
        position += piece;
        done += piece;
        if (position == blockFrames)
        {
            runReverb();
            position = 0;
        }
    }
}

// The block just completed gives the reverb of the block that starts now.
void ReverbBlockAligner::runReverb() noexcept
{
    dsp::BufferView send;
    send.channels[0] = sendLeft.data();
    send.channels[1] = sendRight.data();
    send.numChannels = 2;
    send.numFrames = blockFrames;
    const dsp::BufferView wet = reverb.process(send);
    // A resting reverb returns zeros: once they are in place there is nothing to copy or add.
    if (wetSilent && reverb.isResting())
        return;
    // On the block where the reverb comes to rest the flag is set but the copy below still runs,
    // replacing the old tail; from the next resting block on, the early return above applies.
    wetSilent = wet.numChannels == 0 || reverb.isResting();
    if (wet.numChannels == 0)
    {
        std::fill(wetLeft.begin(), wetLeft.end(), 0.0f);
        std::fill(wetRight.begin(), wetRight.end(), 0.0f);
        return;
    }
    const std::size_t frames = std::min(wet.numFrames, blockFrames);
    const float* right = wet.channels[wet.numChannels > 1 ? 1 : 0];
    std::copy(wet.channels[0], wet.channels[0] + frames, wetLeft.begin());
    std::copy(right, right + frames, wetRight.begin());
    // A result shorter than a block is padded with zeros, otherwise the previous block's tail
    // would be heard again.
    std::fill(wetLeft.begin() + static_cast<std::ptrdiff_t>(frames), wetLeft.end(), 0.0f);
    std::fill(wetRight.begin() + static_cast<std::ptrdiff_t>(frames), wetRight.end(), 0.0f);
}

} // namespace qv::orvela::audio
