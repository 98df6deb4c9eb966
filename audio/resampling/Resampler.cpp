/*
 * Wraps an optional polyphase converter that exists only when the two rates differ; without it the
 * queries answer for a 1 / 1 ratio and process copies its input. Settings are checked during
 * construction and sizes at the start of process, so a call that throws has not changed the
 * stream.
 */
#include "audio/resampling/Resampler.h"

#include "core/model/InvalidSampleRateException.h"
#include "core/model/OutOfRangeException.h"

#include <algorithm>

namespace qv::orvela::audio
{

namespace
{
double checkedRate(double rate)
{
    // Written so that NaN fails the check as well.
    if (!(rate > 0.0))
        throw core::InvalidSampleRateException("Resampler sample rates must be positive");
    return rate;
}

std::size_t checkedBlockSize(std::size_t blockSize)
{
    if (blockSize == 0)
        throw core::OutOfRangeException("Resampler block size must not be zero");
    return blockSize;
}
} // namespace

std::unique_ptr<Resampler> Resampler::create(double inRate, double outRate, std::size_t blockSize)
{
    return std::make_unique<Resampler>(inRate, outRate, blockSize);
}

Resampler::Resampler(double inRate, double outRate, std::size_t size)
    : inputRate(checkedRate(inRate)),
      outputRate(checkedRate(outRate)),
      blockSize(checkedBlockSize(size))
{
    // The comparison is exact: 48000 to 48000 gets no converter, 48000 to 48000.5 does. Bad
    // settings have already thrown in the initialisers above, before the converter, which merely
    // asserts them, is built.
    if (inputRate != outputRate)
        converter.emplace(inputRate, outputRate, blockSize);
}

std::size_t Resampler::getInputLatency() const noexcept
{
    // The 1 counts the input frame that delivers output frame 0, so priming with one frame less
    // makes the first real frame produce sound.
    return converter ? converter->inputFramesBeforeFirstOutput() + 1 : 0;
}

std::size_t Resampler::getMaxOutputFrames() const noexcept
{
    return converter ? converter->maxOutputFrames() : blockSize;
}

std::size_t Resampler::inputFramesFor(std::size_t outputFrames) const noexcept
{
    return converter ? converter->inputFramesFor(outputFrames) : outputFrames;
}

std::uint64_t Resampler::getUpFactor() const noexcept
{
    return converter ? converter->getUpFactor() : 1;
}

std::uint64_t Resampler::getDownFactor() const noexcept
{
    return converter ? converter->getDownFactor() : 1;
}

std::size_t Resampler::process(const float* in, std::size_t frames, float* out, std::size_t capacity)
{
    if (frames == 0)
        return 0;
    if (frames > blockSize)
        throw core::OutOfRangeException("Resampler input block exceeds the configured block size");
    // Measured against a full block's result even when frames is smaller: 256-frame blocks from
    // 48000 to 96000 Hz need 256 x 2 / 1 + 2 = 514.
    if (capacity < getMaxOutputFrames())
        throw core::OutOfRangeException("Resampler output buffer is smaller than getMaxOutputFrames()");
    if (!converter)
    {
        std::copy(in, in + frames, out);
        return frames;
    }
    return converter->process(in, frames, out);
}

} // namespace qv::orvela::audio
