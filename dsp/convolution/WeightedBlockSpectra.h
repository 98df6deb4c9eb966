#pragma once

#include "dsp/buffers/AlignedFloatBuffer.h"
#include "dsp/convolution/RealFft.h"

#include <cstddef>
#include <vector>

namespace qv::dsp
{

/** The two spectra of one input block that a gliding-response convolution needs: the block
    faded out, (1 - t) x, and faded in, t x, with t = i / (N - 1), zero-padded to the FFT size.
    They depend on the input alone, so many sources that hear the same block share one transform
    instead of each making its own. */
class WeightedBlockSpectra
{
public:
    /** Plans the FFT for blocks of blockSize samples (at least 2). */
    explicit WeightedBlockSpectra(std::size_t blockSize);

    /** Transforms blockSize samples; the spectra stay until the next call. */
    void transform(const float* block) noexcept;

    /** Samples per block. */
    std::size_t getBlockSize() const noexcept { return blockSize; }
    /** Transform size (twice the block size rounded up to a power of two). */
    std::size_t getFftSize() const noexcept { return fft.getSize(); }
    /** Number of complex bins of each spectrum. */
    std::size_t getBinCount() const noexcept { return fft.getComplexSize(); }

    /** Real parts of the faded-out block's spectrum. */
    const float* fadingOutReal() const noexcept { return fadingOutRe.data(); }
    /** Imaginary parts of the faded-out block's spectrum. */
    const float* fadingOutImag() const noexcept { return fadingOutIm.data(); }
    /** Real parts of the faded-in block's spectrum. */
    const float* fadingInReal() const noexcept { return fadingInRe.data(); }
    /** Imaginary parts of the faded-in block's spectrum. */
    const float* fadingInImag() const noexcept { return fadingInIm.data(); }

private:
    void weighAndTransform(const float* block, const std::vector<float>& weights, AlignedFloatBuffer& re,
                           AlignedFloatBuffer& im) noexcept;

    std::size_t blockSize;
    RealFft fft;
    AlignedFloatBuffer time;
    std::vector<float> fadeOutWeights;
    std::vector<float> fadeInWeights;
    AlignedFloatBuffer fadingOutRe, fadingOutIm, fadingInRe, fadingInIm;
};

} // namespace qv::dsp
