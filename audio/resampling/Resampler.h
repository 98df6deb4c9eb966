#pragma once

#include "audio/resampling/PolyphaseResampler.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace qv::orvela::audio
{

/** One channel of block-by-block rate conversion with fixed settings; at equal rates it copies
    the audio through untouched and adds no delay. Built off the audio thread; process allocates
    nothing and may run on the audio thread. For whole clips use resampleChannel instead. */
class Resampler
{
public:
    /** Throws core::InvalidSampleRateException for a rate of 0 or less and
        core::OutOfRangeException for a block size of 0. */
    static std::unique_ptr<Resampler> create(double inRate, double outRate, std::size_t blockSize);

    /** Throws as create does. */
    Resampler(double inRate, double outRate, std::size_t blockSize);

    /** 0 at equal rates; otherwise the input frames swallowed before the first output frame,
        plus 1. */
    std::size_t getInputLatency() const noexcept;

    /** The most frames one process call of blockSize input frames can write. */
    std::size_t getMaxOutputFrames() const noexcept;

    /** The input frames still to feed before the next outputFrames output frames can all be
        produced: outputFrames itself at equal rates. Allocates nothing. */
    std::size_t inputFramesFor(std::size_t outputFrames) const noexcept;

    /** The exact conversion ratio used, output frames per input frame, as up / down (1 / 1 at
        equal rates): output frame n stands for input time n x down / up. */
    std::uint64_t getUpFactor() const noexcept;
    /** See getUpFactor. */
    std::uint64_t getDownFactor() const noexcept;

    /** Converts frames (at most the block size) into out (at least getMaxOutputFrames() long);
        returns the frames written, which may be 0 while the filter fills at the start.
        Throws core::OutOfRangeException for a longer block or a smaller output buffer. */
    std::size_t process(const float* in, std::size_t frames, float* out, std::size_t capacity);

private:
    double inputRate;
    double outputRate;
    std::size_t blockSize;
    std::optional<PolyphaseResampler> converter;
};

} // namespace qv::orvela::audio
