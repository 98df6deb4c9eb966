#pragma once

#include "audio/reverb/ReverbTailProcessor.h"

#include <cstddef>
#include <vector>

namespace qv::orvela::audio
{

/** Lets the engine render sub-blocks of any length while the live reverb convolves whole blocks.
    The send is collected into whole blocks, and the reverb runs one block ahead: its pre-delay,
    always longer than a block, is shortened by one block (ReverbTailProcessor::setLookaheadFrames),
    so each completed block of the send yields the reverb heard during the next block, and the
    reverb of every frame is ready before that frame is rendered. The result is the reverb of the
    send as if it ran block by block in step with it.
    process: audio thread, allocates nothing; construction and reset: while the audio thread is
    idle. */
class ReverbBlockAligner
{
public:
    /** Feeds reverb, which must outlive this, in blocks of blockFrames (the size it was built
        for), and sets its look-ahead to one such block. */
    ReverbBlockAligner(ReverbTailProcessor& reverb, std::size_t blockFrames);

    /** Forgets the send collected so far and the reverb waiting to be heard: the next frame
        starts a new block. Call after the reverb was prepared again. */
    void reset() noexcept;

    /** Takes frames of the stereo send and adds the reverb of the same frames into the mix.
        Thread: audio thread. */
    void process(const float* sendLeft, const float* sendRight, float* mixLeft, float* mixRight,
                 std::size_t frames) noexcept;

private:
    void runReverb() noexcept;

    ReverbTailProcessor& reverb;
    std::size_t blockFrames;
    std::size_t position = 0;
    std::vector<float> sendLeft, sendRight;
    std::vector<float> wetLeft, wetRight;
    bool wetSilent = true; // wetLeft and wetRight hold only zeros
};

} // namespace qv::orvela::audio
