#pragma once

#include "dsp/buffers/AlignedFloatBuffer.h"
#include "dsp/convolution/RealFft.h"

#include <cstddef>
#include <memory>

namespace qv::dsp
{

/** Uniformly partitioned FFT convolution (overlap-save) without added latency: every call returns
    the next samples of the exact linear convolution of all input so far, for calls of any length.
    The reference form of the convolution kit; PartitionedConvolver is faster for long responses.
    init allocates (and plans FFTs unless a matching block size was prepared); process and reset
    allocate nothing. One thread at a time. */
class UniformConvolver
{
public:
    /** A convolver with no response; it outputs silence until init. */
    UniformConvolver() = default;
    /** Makes the FFT plans for blockSize ahead, so a later init with that size plans nothing. */
    explicit UniformConvolver(std::size_t blockSize);

    /** Plans the FFTs for blockSize (rounded up to a power of two) unless already planned. */
    void prepare(std::size_t blockSize);
    /** Loads a response with an empty input history; partitions are blockSize rounded up to a
        power of two. Returns false, leaving the convolver silent, when blockSize is 0. An empty
        response gives silence. */
    bool init(std::size_t blockSize, const float* response, std::size_t responseLength);
    /** Writes the next length output samples for the next length input samples; input and output
        may be the same array. */
    void process(const float* input, float* output, std::size_t length) noexcept;
    /** Forgets the response and the input history; the convolver then outputs silence. */
    void reset() noexcept;

private:
    void processChunk(const float* input, float* output, std::size_t length) noexcept;
    void accumulateHistory() noexcept;
    void finishBlock() noexcept;
    float* historyRow(std::size_t blocksAgo, AlignedFloatBuffer& table) noexcept;

    std::size_t partitionSize = 0;
    std::size_t rowLength = 0;
    std::size_t partitionCount = 0;
    std::unique_ptr<RealFft> fft;
    AlignedFloatBuffer responseRe, responseIm; // one row per partition
    AlignedFloatBuffer historyRe, historyIm;   // ring of input spectra, one row per partition
    std::size_t newestRow = 0;
    AlignedFloatBuffer window;                 // previous block, then the block being filled
    AlignedFloatBuffer pastRe, pastIm;         // contribution of the complete past blocks
    AlignedFloatBuffer sumRe, sumIm;
    AlignedFloatBuffer result;
    std::size_t filled = 0;
};

} // namespace qv::dsp
