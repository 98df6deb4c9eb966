#include "dsp/filters/WindowedSincDelayLine.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace qv::dsp
{
namespace
{
constexpr std::size_t phases = WindowedSincDelayLine::phases;
constexpr std::size_t halfWidth = WindowedSincDelayLine::halfWidth;
constexpr std::size_t tapCount = 2 * halfWidth;
// Outputs summed side by side in one vector.
using Lanes = float __attribute__((vector_size(16)));
constexpr std::size_t lanes = 4;
// A delay that passes into another tabulated fraction more often than every this many samples
// on average is read sample by sample: stretches that short would waste most of their vectors.
constexpr std::size_t shortestAverageStretch = 8;
constexpr std::size_t floatsPerCacheLine = 16;

// The taps of the reads between tabulated fractions p and p + 1 of a sample: those at fraction
// p, and how far each moves by fraction p + 1. Tap k weighs the sample halfWidth - k after the
// read's whole delay (so tap 0 the oldest).
struct PhaseTaps
{
    std::array<float, tapCount> at;
    std::array<float, tapCount> towardsNext;
};

// The same taps, each copied into every lane, for stretches of reads four at a time.
struct SpreadTaps
{
    Lanes at[tapCount];
    Lanes towardsNext[tapCount];
};

struct TapTable
{
    std::array<PhaseTaps, phases> taps;
    std::array<SpreadTaps, phases> spread;
};

// The Hamming-windowed sinc read at fraction of a sample, its taps scaled to sum to 1. Without
// that, the gain below 1 kHz would ripple by 0.03 dB as the fraction sweeps (0.002 dB with
// it), and a source passing at 15 m/s sweeps it fast enough to put sidebands of a low tone up in
// the treble.
std::array<double, tapCount> windowedSinc(double fraction)
{
    std::array<double, tapCount> taps{};
    double total = 0.0;
    for (std::size_t k = 0; k < tapCount; ++k)
    {
        const double t = static_cast<double>(halfWidth) - static_cast<double>(k) - fraction;
        const double sinc =
            t == std::round(t) ? (t == 0.0 ? 1.0 : 0.0) : std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
        taps[k] = sinc * (0.54 + 0.46 * std::cos(std::numbers::pi * t / static_cast<double>(halfWidth)));
        total += taps[k];
    }
    for (double& tap : taps)
        tap /= total;
    return taps;
}

const TapTable& tapTable()
{
    static const TapTable table = []
    {
        TapTable t;
        std::array<double, tapCount> at = windowedSinc(0.0);
        for (std::size_t p = 0; p < phases; ++p)
        {
            const std::array<double, tapCount> next =
                windowedSinc(static_cast<double>(p + 1) / static_cast<double>(phases));
            for (std::size_t k = 0; k < tapCount; ++k)
            {
                const auto a = static_cast<float>(at[k]);
                const auto b = static_cast<float>(next[k] - at[k]);
                t.taps[p].at[k] = a;
                t.taps[p].towardsNext[k] = b;
                t.spread[p].at[k] = Lanes{a, a, a, a};
                t.spread[p].towardsNext[k] = Lanes{b, b, b, b};
            }
            at = next;
        }
        return t;
    }();
    return table;
}

Lanes load(const float* from) noexcept
{
    Lanes v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

// Adds value's first count lanes into sum.
void addLanes(Lanes value, std::size_t count, float* sum) noexcept
{
    if (count >= lanes)
    {
        const Lanes total = load(sum) + value;
        std::memcpy(sum, &total, sizeof total);
        return;
    }
    for (std::size_t q = 0; q < count; ++q)
        sum[q] += value[q];
}

// Read i of a block of n lies i / n of the way across it: a product with 1 / n, exact for the
// power-of-two block sizes in use. Reads past the block's end, which fill a vector's spare lanes
// and are thrown away, lie past its end. A block's reads are counted as 32-bit integers, which
// turn into floats in one instruction.
float indexOf(std::size_t i) noexcept
{
    return static_cast<float>(static_cast<std::int32_t>(i));
}

float positionOf(std::size_t i, float perRead) noexcept
{
    return indexOf(i) * perRead;
}

// Reads i to i + 3, for loops that step four reads at a time.
Lanes indicesFrom(std::size_t i) noexcept
{
    return Lanes{0.0f, 1.0f, 2.0f, 3.0f} + indexOf(i);
}

// Where one block's reads lie: read i at from + positionOf(i) x step samples, in cells of
// 1 / phases sample: read i lies in cell cellAt(i), scaledAt(i) - cellAt(i) of the way to the
// next. Where a read may need the clamp to [lowest, highest] (a non-finite delay at lowest), only
// clampedScaledAt tells.
struct BlockReads
{
    BlockReads(float perRead_, WindowedSincDelayLine::Ramp delaySamples, float lowest_, float highest_) noexcept
        : perRead(perRead_),
          from(delaySamples.from),
          step(delaySamples.to - delaySamples.from),
          lowest(lowest_),
          highest(highest_),
          // Exact: phases is a power of two, so these scale every read's delay without rounding.
          scaledFrom(from * static_cast<float>(phases)),
          scaledStep(step * static_cast<float>(phases))
    {
    }

    float perRead;
    float from, step, lowest, highest;
    float scaledFrom, scaledStep;

    float clampedScaledAt(std::size_t i) const noexcept
    {
        const float delay = from + positionOf(i, perRead) * step;
        const float clamped = std::isfinite(delay) ? std::clamp(delay, lowest, highest) : lowest;
        return clamped * static_cast<float>(phases);
    }

    float scaledAt(std::size_t i) const noexcept { return scaledFrom + positionOf(i, perRead) * scaledStep; }

    Lanes scaledAt(const Lanes& position) const noexcept { return scaledFrom + position * scaledStep; }

    std::int32_t cellAt(std::size_t i) const noexcept { return static_cast<std::int32_t>(scaledAt(i)); }

    // The first read after i, up to count, in another cell than cell, the cell of read i. The
    // cells move one way along the block, so a guess from the slope, checked, usually tells;
    // else a binary search does.
    std::size_t stretchEnd(std::size_t i, std::int32_t cell, std::size_t count) const noexcept
    {
        std::size_t low = i + 1, high = count; // the end lies in [low, high]
        const float cellsPerRead = perRead * scaledStep;
        if (cellsPerRead != 0.0f && std::isfinite(cellsPerRead))
        {
            const float edge = cellsPerRead > 0.0f ? static_cast<float>(cell) + 1.0f : static_cast<float>(cell);
            const float reads = std::clamp((edge - scaledAt(i)) / cellsPerRead, 0.0f, static_cast<float>(count));
            const std::size_t guess = std::clamp(i + 1 + static_cast<std::size_t>(reads), low, high);
            if (guess < high && cellAt(guess) == cell)
                low = guess + 1;
            else
                high = guess;
            if (low < high)
            {
                if (cellAt(high - 1) == cell)
                    low = high;
                else
                    high -= 1;
            }
        }
        while (low < high)
        {
            const std::size_t middle = low + (high - low) / 2;
            if (cellAt(middle) == cell)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }
};

// A stretch of count reads in one cell, from read i on, none of them clamped: read i + j takes
// the taps at the cell's lower fraction plus the part of the cell it lies in times their way to
// the upper one, over window[j] onwards.
void addStretch(const float* window, const SpreadTaps& taps, const BlockReads& reads, std::size_t i, std::int32_t cell,
                float fromGain, float gainStep, std::size_t count, float* sum) noexcept
{
    // Locals, so that the stores into sum cannot force them to be loaded again.
    const BlockReads local = reads;
    const auto lower = static_cast<float>(cell);
    Lanes index = indicesFrom(i);
    for (std::size_t j = 0; j < count; j += lanes, index += static_cast<float>(lanes))
    {
        const float* x = window + j;
        Lanes at = taps.at[0] * load(x);
        Lanes towardsNext = taps.towardsNext[0] * load(x);
        for (std::size_t k = 1; k < tapCount; ++k)
        {
            const Lanes samples = load(x + k);
            at += taps.at[k] * samples;
            towardsNext += taps.towardsNext[k] * samples;
        }
        const Lanes position = index * local.perRead;
        const Lanes withinCell = local.scaledAt(position) - lower;
        addLanes((at + withinCell * towardsNext) * (fromGain + position * gainStep), count - j, sum + j);
    }
}

// A block whose reads all sit at one fraction: the taps are blended once.
void addSteady(const float* window, const SpreadTaps& taps, float withinCell, float perRead, float fromGain,
               float gainStep, std::size_t count, float* sum) noexcept
{
    Lanes blended[tapCount];
    for (std::size_t k = 0; k < tapCount; ++k)
        blended[k] = taps.at[k] + withinCell * taps.towardsNext[k];
    Lanes index = indicesFrom(0);
    for (std::size_t j = 0; j < count; j += lanes, index += static_cast<float>(lanes))
    {
        Lanes read = blended[0] * load(window + j);
        for (std::size_t k = 1; k < tapCount; ++k)
            read += blended[k] * load(window + j + k);
        addLanes(read * (fromGain + index * perRead * gainStep), count - j, sum + j);
    }
}

// The reads of a block whose cells change seldom and that needs no clamp, stretch by stretch of
// reads in one cell. ring holds the line with the block's first sample at first; mask is its
// length less one.
void addInStretches(const float* ring, std::size_t mask, std::size_t first, const BlockReads& reads,
                    WindowedSincDelayLine::Ramp gain, std::size_t blockSize, float* sum) noexcept
{
    const TapTable& table = tapTable();
    const float gainStep = gain.to - gain.from;
    for (std::size_t i = 0; i < blockSize;)
    {
        const std::int32_t cell = reads.cellAt(i);
        const std::size_t end = reads.step == 0.0f ? blockSize : reads.stretchEnd(i, cell, blockSize);
        const auto whole = static_cast<std::size_t>(cell) / phases;
        const SpreadTaps& taps = table.spread[static_cast<std::size_t>(cell) % phases];
        // Tap 0 of read i weighs the sample halfWidth farther back than its whole delay.
        const float* window = ring + ((first + i - whole - halfWidth) & mask);
        if (reads.step == 0.0f)
            addSteady(window, taps, reads.scaledAt(i) - static_cast<float>(cell), reads.perRead, gain.from, gainStep,
                      end - i, sum + i);
        else
            addStretch(window, taps, reads, i, cell, gain.from, gainStep, end - i, sum + i);
        i = end;
    }
}

// Lane q of the result sums the lanes of the q-th vector.
Lanes sumAcross(Lanes a, Lanes b, Lanes c, Lanes d) noexcept
{
    const Lanes ab = Lanes{a[0], b[0], a[1], b[1]} + Lanes{a[2], b[2], a[3], b[3]};
    const Lanes cd = Lanes{c[0], d[0], c[1], d[1]} + Lanes{c[2], d[2], c[3], d[3]};
    return Lanes{ab[0], ab[1], cd[0], cd[1]} + Lanes{ab[2], ab[3], cd[2], cd[3]};
}

// One read with its own taps, its products left in lanes: newest is the ring index of the sample
// the read belongs to.
Lanes readAlone(const float* ring, std::size_t mask, std::size_t newest, std::size_t cell, float withinCell,
                const TapTable& table) noexcept
{
    const PhaseTaps& taps = table.taps[cell % phases];
    const float* window = ring + ((newest - cell / phases - halfWidth) & mask);
    Lanes read = (load(taps.at.data()) + withinCell * load(taps.towardsNext.data())) * load(window);
    for (std::size_t k = lanes; k < tapCount; k += lanes)
        read += (load(taps.at.data() + k) + withinCell * load(taps.towardsNext.data() + k)) * load(window + k);
    return read;
}

// The reads of a block whose cells change often and that needs no clamp, each with its own taps,
// four at a time.
void addFourAtATime(const float* ring, std::size_t mask, std::size_t first, const BlockReads& reads,
                    WindowedSincDelayLine::Ramp gain, std::size_t blockSize, float* sum) noexcept
{
    using Cells = std::int32_t __attribute__((vector_size(16)));
    const TapTable& table = tapTable();
    const BlockReads local = reads;
    const float gainStep = gain.to - gain.from;
    Lanes index = indicesFrom(0);
    for (std::size_t i = 0; i < blockSize; i += lanes, index += static_cast<float>(lanes))
    {
        const Lanes position = index * local.perRead;
        const Lanes scaled = local.scaledAt(position);
        const Cells cells = __builtin_convertvector(scaled, Cells);
        const Lanes withinCell = scaled - __builtin_convertvector(cells, Lanes);
        Lanes read[lanes];
        for (std::size_t q = 0; q < lanes; ++q)
            read[q] = readAlone(ring, mask, first + i + q, static_cast<std::size_t>(cells[q]), withinCell[q], table);
        const Lanes total = sumAcross(read[0], read[1], read[2], read[3]);
        addLanes(total * (gain.from + position * gainStep), blockSize - i, sum + i);
    }
}

// The reads of any block, clamped where they need it, each with its own taps.
void addSampleBySample(const float* ring, std::size_t mask, std::size_t first, const BlockReads& reads,
                       WindowedSincDelayLine::Ramp gain, std::size_t blockSize, float* sum) noexcept
{
    const TapTable& table = tapTable();
    const float gainStep = gain.to - gain.from;
    for (std::size_t i = 0; i < blockSize; ++i)
    {
        const float scaled = reads.clampedScaledAt(i);
        const auto cell = static_cast<std::size_t>(scaled);
        const float withinCell = scaled - static_cast<float>(cell);
        const Lanes read = readAlone(ring, mask, first + i, cell, withinCell, table);
        sum[i] += (gain.from + positionOf(i, reads.perRead) * gainStep) * (read[0] + read[1] + read[2] + read[3]);
    }
}
} // namespace

WindowedSincDelayLine::WindowedSincDelayLine(float maximumDelaySamples_, std::size_t blockSize_)
    : maximumDelaySamples(std::max(maximumDelaySamples_, minimumDelaySamples)),
      blockSize(blockSize_),
      ringLength(ringLengthFor(maximumDelaySamples, blockSize_)),
      mirrored(mirroredFor(blockSize_))
{
    tapTable(); // built here, not on the first block
}

std::size_t WindowedSincDelayLine::ringLengthFor(float maximumDelaySamples, std::size_t blockSize) noexcept
{
    // The oldest sample a block reads lies the longest delay and half the taps before the
    // block's first sample, which the block's own samples must not have overwritten.
    const float longest = std::max(maximumDelaySamples, minimumDelaySamples);
    const auto history = static_cast<std::size_t>(std::ceil(longest)) + halfWidth + blockSize;
    std::size_t length = 1;
    while (length < history)
        length *= 2;
    return length;
}

std::size_t WindowedSincDelayLine::mirroredFor(std::size_t blockSize) noexcept
{
    // A stretch of reads starting at the ring's last sample runs on for up to a block, its taps
    // and the last vector's spare lanes.
    return blockSize + tapCount + lanes;
}

std::size_t WindowedSincDelayLine::memoryFloats(float maximumDelaySamples, std::size_t blockSize) noexcept
{
    const std::size_t floats = ringLengthFor(maximumDelaySamples, blockSize) + mirroredFor(blockSize);
    return (floats + floatsPerCacheLine - 1) / floatsPerCacheLine * floatsPerCacheLine;
}

void WindowedSincDelayLine::useMemory(float* zeroed) noexcept
{
    if (ring == nullptr)
        ring = zeroed;
}

void WindowedSincDelayLine::allocate()
{
    if (ring != nullptr)
        return;
    ownRing.assign(memoryFloats(maximumDelaySamples, blockSize), 0.0f);
    ring = ownRing.data();
}

void WindowedSincDelayLine::process(const float* block, Ramp delaySamples, Ramp gain, float* sum)
{
    allocate();
    const std::size_t first = write(block);
    const BlockReads reads(1.0f / static_cast<float>(blockSize), delaySamples, minimumDelaySamples,
                           maximumDelaySamples);
    // The delay moves one way across the block, so its two ends tell whether any read needs the
    // clamp, and how many cells the reads pass through.
    const auto inRange = [this](float delay) { return delay >= minimumDelaySamples && delay <= maximumDelaySamples; };
    const float firstDelay = reads.from;
    const float lastDelay = reads.from + positionOf(blockSize - 1, reads.perRead) * reads.step;
    const float cellsPassed = std::abs(lastDelay - firstDelay) * static_cast<float>(phases) + 1.0f;
    const std::size_t mask = ringLength - 1;
    if (!inRange(firstDelay) || !inRange(lastDelay))
        addSampleBySample(ring, mask, first, reads, gain, blockSize, sum);
    else if (cellsPassed * static_cast<float>(shortestAverageStretch) <= static_cast<float>(blockSize))
        addInStretches(ring, mask, first, reads, gain, blockSize, sum);
    else
        addFourAtATime(ring, mask, first, reads, gain, blockSize, sum);
}

std::size_t WindowedSincDelayLine::write(const float* block) noexcept
{
    // The whole block goes in before any read: no read reaches a sample newer than its own.
    const std::size_t first = writePosition;
    const std::size_t beforeEnd = std::min(blockSize, ringLength - first);
    std::copy_n(block, beforeEnd, ring + first);
    std::copy_n(block + beforeEnd, blockSize - beforeEnd, ring);
    writePosition = (first + blockSize) & (ringLength - 1);
    // Reads run on past the ring's end into a copy of its start, so they never wrap.
    if (first < mirrored || beforeEnd < blockSize)
        std::copy_n(ring, mirrored, ring + ringLength);
    return first;
}

} // namespace qv::dsp
