#pragma once

#include "dsp/buffers/AlignedFloatBuffer.h"
#include "dsp/convolution/RealFft.h"
#include "dsp/convolution/SilentInputCounter.h"

#include <cstddef>
#include <memory>

namespace qv::dsp
{

/** Uniformly partitioned FFT convolution (overlap-save) without added latency: every call returns
    the next samples of the exact linear convolution of all input so far, for calls of any length.
    The reference form of the convolution kit; PartitionedConvolver is faster for long responses.
    Once its input has been silent for longer than the response, its whole history is zeros and it
    rests: it writes zeros and computes nothing until a non-zero sample arrives, with the same
    output as if it had kept convolving.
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

    /** Lets the convolver rest on long silences (the default) or makes it convolve every sample,
        for comparing the two. Kept across init and reset. */
    void setResting(bool enabled) noexcept { restingEnabled = enabled; }
    /** True when the last process call rested (computed nothing). */
    bool isResting() const noexcept { return resting; }
    /** While resting, takes length silent input samples without reading or writing any: the same
        as process with zeros, whose output would be zeros. Ignored unless resting. */
    void skipSilence(std::size_t length) noexcept;

private:
    bool restsOn(const float* input, std::size_t length) noexcept;
    void restChunk(float* output, std::size_t length) noexcept;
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
    AlignedFloatBuffer window;         // previous block, then the block being filled
    AlignedFloatBuffer pastRe, pastIm; // contribution of the complete past blocks
    AlignedFloatBuffer sumRe, sumIm;
    AlignedFloatBuffer result;
    std::size_t filled = 0;
    SilentInputCounter silentInput;
    std::size_t settleSamples = 0; // silent input after which the history holds only zeros
    bool restingEnabled = true;
    bool resting = false;
};

} // namespace qv::dsp
