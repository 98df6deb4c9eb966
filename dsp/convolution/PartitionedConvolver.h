#pragma once

#include "dsp/buffers/AlignedFloatBuffer.h"
#include "dsp/convolution/RealFft.h"
#include "dsp/convolution/TailConvolver.h"
#include "dsp/convolution/UniformConvolver.h"

#include <array>
#include <cstddef>
#include <memory>

namespace qv::dsp
{

/** The convolution kit's convolver: exact linear convolution at unit gain and without added
    latency, for calls of any length. Short responses run as one UniformConvolver; long ones as a
    head of small partitions plus a TailConvolver of large partitions whose work is spread over
    the small blocks, whichever costs less per block. The output matches the uniform form within
    float rounding. Once the input has been silent for longer than the response it rests, writing
    zeros without computing, and wakes on the next non-zero sample with the output unchanged.
    Build it with the block size it will get so that init plans no FFT (init may then run on the
    audio thread, though it allocates); process and reset allocate nothing. */
class PartitionedConvolver
{
public:
    /** A convolver with no response; it outputs silence until init. */
    PartitionedConvolver() = default;
    /** Makes every FFT plan that init may need for blockSize. */
    explicit PartitionedConvolver(std::size_t blockSize);

    /** Makes every FFT plan that init may need for blockSize, unless already made. */
    void prepare(std::size_t blockSize);
    /** Loads a response with an empty input history. Returns false, leaving the convolver silent,
        when blockSize is 0. An empty response gives silence. */
    bool init(std::size_t blockSize, const float* response, std::size_t responseLength);
    /** Writes the next length output samples for the next length input samples; input and output
        may be the same array. */
    void process(const float* input, float* output, std::size_t length) noexcept;
    /** Forgets the response and the input history; the convolver then outputs silence. */
    void reset() noexcept;

    /** Lets the convolver rest on long silences (the default) or makes it convolve every sample,
        for comparing the two. Kept across init and reset. */
    void setResting(bool enabled) noexcept;
    /** True when the last process call rested (computed nothing). */
    bool isResting() const noexcept { return head.isResting() && (tailFactor == 0 || tail.isResting()); }
    /** While resting, takes length silent input samples without reading or writing any: the same
        as process with zeros, whose output would be zeros. Ignored unless resting. */
    void skipSilence(std::size_t length) noexcept;

    /** Large-partition size chosen by the last init, as a multiple of the small one; 0 when the
        response runs as a uniform convolution. */
    std::size_t getTailPartitionFactor() const noexcept { return tailFactor; }

private:
    /** Large partitions tried, as multiples of the small partition. */
    static constexpr std::array<std::size_t, 4> tailFactors{8, 16, 32, 64};

    std::size_t chooseTailFactor(std::size_t responseLength) const noexcept;

    std::size_t partitionSize = 0;
    std::size_t tailFactor = 0;
    std::size_t position = 0; // samples into the current small block
    UniformConvolver head;
    TailConvolver tail;
    std::array<std::unique_ptr<RealFft>, tailFactors.size()> tailFfts;
    AlignedFloatBuffer tailOutput;
};

} // namespace qv::dsp
