/*
 * Weights one input block with a falling and a rising linear ramp and takes the real FFT of each
 * product, keeping both spectra until the next transform. The constructor fixes the ramps and
 * buffer sizes once; the two passes of a transform then run one after the other through a single
 * scratch buffer, so an instance serves one caller at a time.
 */
#include "dsp/convolution/WeightedBlockSpectra.h"

#include "dsp/hrtf/FrequencyDomainKernels.h"

#include <algorithm>

namespace qv::dsp
{

WeightedBlockSpectra::WeightedBlockSpectra(std::size_t blockSize_)
    : blockSize(blockSize_),
      fft(2 * spectral::nextPowerOfTwo(blockSize_)),
      time(fft.getSize()),
      fadeOutWeights(blockSize_),
      fadeInWeights(blockSize_),
      fadingOutRe(fft.getComplexSize()),
      fadingOutIm(fft.getComplexSize()),
      fadingInRe(fft.getComplexSize()),
      fadingInIm(fft.getComplexSize())
{
    // The same float arithmetic as the per-sample blend (1 - t) * old + t * new.
    const float last = static_cast<float>(blockSize > 1 ? blockSize - 1 : 1);
    // For a block of 5, last is 4: the fade-in weights are 0, 0.25, 0.5, 0.75, 1 and the fade-out
    // weights 1, 0.75, 0.5, 0.25, 0.
    for (std::size_t i = 0; i < blockSize; ++i)
    {
        fadeInWeights[i] = static_cast<float>(i) / last;
        fadeOutWeights[i] = 1.0f - fadeInWeights[i];
    }
}

void WeightedBlockSpectra::transform(const float* block) noexcept
{
    weighAndTransform(block, fadeOutWeights, fadingOutRe, fadingOutIm);
    weighAndTransform(block, fadeInWeights, fadingInRe, fadingInIm);
}

void WeightedBlockSpectra::weighAndTransform(const float* block, const std::vector<float>& weights,
                                             AlignedFloatBuffer& re, AlignedFloatBuffer& im) noexcept
{
    float* padded = time.data();
    for (std::size_t i = 0; i < blockSize; ++i)
        padded[i] = block[i] * weights[i];
    // The zeros fill at least half the transform, so multiplying by the spectrum of a response of
    // up to blockSize taps causes no circular wrap-around.
    std::fill(padded + blockSize, padded + time.size(), 0.0f);
    fft.forward(padded, re.data(), im.data());
}

} // namespace qv::dsp
