#pragma once

#include <cstddef>
#include <vector>

namespace qv::dsp
{

/** The delay line at the end of a virtual source's ear. Each block goes in whole and comes out
    read at a delay that ramps linearly across it, from the last block's delay to this one's (a
    moving source's travel time and interaural difference), scaled by a gain that ramps alike and
    added into a sum. Between samples it reads with a 12-tap Hamming-windowed sinc, tabulated at
    `phases` fractions of a sample and blended in a straight line between the two around each
    read: within 0.07 dB of flat up to 17 kHz at any fraction (0.16 dB at 18 kHz), where the
    four-point read of DelayLineProcessor loses up to 3.3 dB at 16 kHz half-way between samples.
    So a delay that sweeps through the fractions, as a moving source's does, keeps its treble.

    Reads between the same two tabulated fractions share their taps, which then move in a
    straight line with the fraction: a stretch of them costs two 12-tap sums per sample over
    consecutive samples, and a block whose delay holds still one sum. A delay that passes more
    than one tabulated fraction every eight samples is read with each read's own taps, four reads
    side by side; only a block that reaches past either end of the delays (or holds a delay that
    is not a number) is read one sample at a time, each read clamped.

    A read's taps reach halfWidth - 1 samples past the point it reads, so delays shorter than
    minimumDelaySamples read as that; DelayLineProcessor reads at any delay, down to none. */
class WindowedSincDelayLine
{
public:
    /** Fractions of a sample the read's taps are tabulated at (a power of two). */
    static constexpr std::size_t phases = 16;
    /** Taps on each side of the point read. */
    static constexpr std::size_t halfWidth = 6;
    /** The shortest delay in samples: the taps need that much history after the point they read. */
    static constexpr float minimumDelaySamples = static_cast<float>(halfWidth - 1);

    /** A value that moves in a straight line across a block: sample i of n gets
        from + (i / n) x (to - from), so the next block starts from `to`. i / n is worked out as
        i x (1 / n), which is exact for a block size that is a power of two. */
    struct Ramp
    {
        /** The value at the block's first sample. */
        float from = 0.0f;
        /** The value one block later. */
        float to = 0.0f;
    };

    /** A line for blocks of blockSize samples and delays up to maximumDelaySamples, silent
        before its first block. Its memory is allocated on its first block unless useMemory or
        allocate provides it before. */
    WindowedSincDelayLine(float maximumDelaySamples, std::size_t blockSize);

    // A copy would write into the original's memory.
    WindowedSincDelayLine(const WindowedSincDelayLine&) = delete;
    WindowedSincDelayLine& operator=(const WindowedSincDelayLine&) = delete;

    /** Floats of zeroed memory a line of these sizes takes, in whole cache lines. */
    static std::size_t memoryFloats(float maximumDelaySamples, std::size_t blockSize) noexcept;

    /** Hands the line memoryFloats floats of zeroed memory, which must outlive it; ignored once
        the line holds history. Many lines can then share one large allocation. */
    void useMemory(float* zeroed) noexcept;

    /** Allocates the line's own memory now, unless it has some. */
    void allocate();

    /** Writes blockSize samples of block into the line, then adds into sum[i], for each sample i
        of the block, the line read delaySamples behind sample i and scaled by gain, both ramped
        across the block. Delays are clamped to [minimumDelaySamples, the maximum], a non-finite
        delay reads at the minimum. Allocates nothing once the line has memory. */
    void process(const float* block, Ramp delaySamples, Ramp gain, float* sum);

    /** The longest delay in samples. */
    float getMaximumDelaySamples() const noexcept { return maximumDelaySamples; }

private:
    static std::size_t ringLengthFor(float maximumDelaySamples, std::size_t blockSize) noexcept;
    static std::size_t mirroredFor(std::size_t blockSize) noexcept;
    std::size_t write(const float* block) noexcept;

    float maximumDelaySamples;
    std::size_t blockSize;
    std::size_t ringLength; // a power of two
    std::size_t mirrored;   // samples from the ring's start copied after its end
    float* ring = nullptr;
    std::vector<float> ownRing;
    std::size_t writePosition = 0;
};

} // namespace qv::dsp
