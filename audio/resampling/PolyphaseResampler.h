#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::orvela::audio
{

/** Streaming sample-rate converter for the output path: a linear-phase windowed-sinc (Kaiser,
    about 120 dB stop band) polyphase filter on an exact or closely approximated rational ratio.
    Every input block yields a steady number of output frames (floor or ceil of frames x ratio),
    which keeps the host FIFO level even; burst-free output matters more here than the longer
    filters used for whole clips (see resampleChannel).
    Output frame n stands for input time n / ratio exactly: the filter's delay is not emitted as
    output but shows up as inputFramesBeforeFirstOutput() frames swallowed at the start.
    Everything is allocated in the constructor; process allocates nothing (audio thread). */
class PolyphaseResampler
{
public:
    /** Prepares the filter for inRate -> outRate (both positive, unequal) and input blocks of at
        most maxInputFrames. */
    PolyphaseResampler(double inRate, double outRate, std::size_t maxInputFrames);

    /** Input frames that produce no output at the start: after exactly this many, the next
        frame delivers output frame 0. Half the filter length in input frames. */
    std::size_t inputFramesBeforeFirstOutput() const noexcept { return halfTaps; }

    /** The most output frames one input block of maxInputFrames can produce. */
    std::size_t maxOutputFrames() const noexcept { return maxOutput; }

    /** The ratio actually used, outRate / inRate, as upFactor / downFactor. */
    std::uint64_t getUpFactor() const noexcept { return up; }
    /** See getUpFactor. */
    std::uint64_t getDownFactor() const noexcept { return down; }

    /** The input frames still to feed before the next outputFrames output frames can all be
        produced (0 when they can already). Allocates nothing (audio thread). */
    std::size_t inputFramesFor(std::size_t outputFrames) const noexcept;

    /** Converts frames (at most maxInputFrames) into out, which holds at least maxOutputFrames();
        returns the number of frames written. */
    std::size_t process(const float* in, std::size_t frames, float* out) noexcept;

    /** Forgets all input: the next frame is treated as the first. */
    void reset() noexcept;

private:
    void designFilter(double inRate, double outRate);
    float outputAt(std::uint64_t phase, std::int64_t centreFrame) const noexcept;

    std::uint64_t up = 1;
    std::uint64_t down = 1;
    std::size_t halfTaps = 0;
    std::size_t tapsPerPhase = 1;
    std::size_t maxInput = 0;
    std::size_t maxOutput = 0;
    std::vector<float> coefficients; // up rows of tapsPerPhase, each in input order
    std::vector<float> history;      // input frames from historyStart onward
    std::size_t historyCount = 0;
    std::int64_t historyStart = 0;
    std::int64_t nextCentre = 0; // input frame at or before the next output's time
    std::uint64_t nextPhase = 0; // the next output's time past nextCentre, in 1/up frames
};

} // namespace qv::orvela::audio
