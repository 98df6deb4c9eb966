#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::orvela::audio
{

/** The 5 ms linear fade-out that a sample player applies when it is stopped, so a stop never
    clicks. Counts down across sub-blocks; audio thread only once prepared. */
class StopFader
{
public:
    /** Sized for the rate (length = 5 ms, at least one frame) and for blocks of blockSize. */
    StopFader(double sampleRate, std::size_t blockSize);

    /** Recomputes the length, cancels any fade and resizes the gains (allocates). */
    void prepare(double sampleRate, std::size_t blockSize);

    /** True while a fade is running. */
    bool isFading() const noexcept { return remaining > 0; }

    /** Stops any fade. */
    void cancel() noexcept { remaining = 0; }

    /** Fills the gains of one sub-block of frames: 1 before fadeStartFrame, then the fade's
        next steps (remaining / length, so the first faded frame gets (length - 1) / length),
        then 0 once the fade has run out. */
    void fillGains(std::size_t frames, std::size_t fadeStartFrame) noexcept;

    /** Starts a fade from full level; the next fillGains takes its first step. */
    void start() noexcept { remaining = length; }

    /** The gain of a frame filled by the last fillGains. */
    float gain(std::size_t frame) const noexcept { return gains[frame]; }

    /** The frames the running fade still has to go (0 when not fading). */
    std::uint64_t getRemaining() const noexcept { return remaining; }

    /** The fade's length in frames (240 at 48 kHz). */
    std::uint64_t getLength() const noexcept { return length; }

private:
    std::uint64_t length = 1;
    std::uint64_t remaining = 0;
    std::vector<float> gains;
};

} // namespace qv::orvela::audio
