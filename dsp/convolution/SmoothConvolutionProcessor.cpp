/*
 * Convolves one block of signal with a response that fades from old to new, by adding two products
 * in the frequency domain. Each call transforms the signal once per fade weight, multiplies each
 * result by its response's spectrum, and brings the sum back with a single inverse FFT. The
 * transforms share the time buffer as scratch. The new response and its spectrum stay behind for
 * the next call, which reuses the spectrum if its old response has the same samples.
 */
#include "dsp/convolution/SmoothConvolutionProcessor.h"

#include "dsp/hrtf/FrequencyDomainKernels.h"
#include "dsp/processing/DspException.h"

#include <algorithm>
#include <utility>

namespace qv::dsp
{
namespace
{
// Runs while the first member is initialised, so a bad size throws before any FFT is planned. Two
// is the smallest size that keeps the weights' divisor N - 1 above zero.
std::size_t checkedBlockSize(std::size_t blockSize)
{
    if (blockSize < 2)
        throw DspException("SmoothConvolutionProcessor requires a block size of at least two");
    return blockSize;
}
} // namespace

SmoothConvolutionProcessor::SmoothConvolutionProcessor(std::size_t blockSize_, IFactory&)
    : blockSize(checkedBlockSize(blockSize_)),
      // Two N-sample sequences convolve into 2N - 1 samples, which fit without wrapping.
      fft(2 * spectral::nextPowerOfTwo(blockSize_)),
      time(fft.getSize()),
      fadeOutWeights(blockSize_),
      fadeInWeights(blockSize_),
      lastNewResponse(blockSize_, 0.0f),
      output(2 * blockSize_ - 1, 0.0f)
{
    for (Spectrum* spectrum : {&fadingOut, &fadingIn, &oldSpectrum, &newSpectrum, &sum})
    {
        spectrum->re.resize(fft.getComplexSize());
        spectrum->im.resize(fft.getComplexSize());
    }
    // The same float arithmetic as the blend (1 - t) * old + t * new with t = i / (N - 1).
    const float last = static_cast<float>(blockSize - 1);
    // For N = 5 the fade-in weights are 0, 0.25, 0.5, 0.75, 1 and the fade-out weights are the
    // same values reversed.
    for (std::size_t i = 0; i < blockSize; ++i)
    {
        fadeInWeights[i] = static_cast<float>(i) / last;
        fadeOutWeights[i] = 1.0f - fadeInWeights[i];
    }
}

BufferView SmoothConvolutionProcessor::process(const BufferView& input)
{
    if (input.numChannels != 3)
        throw DspException("SmoothConvolutionProcessor requires exactly three channels");
    if (input.numFrames != blockSize)
        throw DspException("SmoothConvolutionProcessor input size does not match block size");

    transform(input.channels[0], fadeOutWeights.data(), fadingOut);
    transform(input.channels[0], fadeInWeights.data(), fadingIn);
    // Must come before the next transform and copy: it may take over newSpectrum and compares with
    // lastNewResponse, and both must still hold the previous block's data.
    const Spectrum& oldResponse = oldResponseSpectrum(input.channels[1]);
    transform(input.channels[2], nullptr, newSpectrum);
    std::copy_n(input.channels[2], blockSize, lastNewResponse.begin());
    lastNewIsValid = true;

    const std::size_t bins = fft.getComplexSize();
    sum.re.clear();
    sum.im.clear();
    spectral::multiplyAccumulate(fadingOut.re.data(), fadingOut.im.data(), oldResponse.re.data(), oldResponse.im.data(),
                                 sum.re.data(), sum.im.data(), bins);
    spectral::multiplyAccumulate(fadingIn.re.data(), fadingIn.im.data(), newSpectrum.re.data(), newSpectrum.im.data(),
                                 sum.re.data(), sum.im.data(), bins);
    fft.inverse(sum.re.data(), sum.im.data(), time.data());
    // For N = 3 the FFT has 8 samples and the result 5; the samples left out are zero apart from
    // rounding.
    std::copy_n(time.data(), output.size(), output.begin());
    return makeMonoView(output.data(), output.size());
}

void SmoothConvolutionProcessor::transform(const float* samples, const float* weights, Spectrum& spectrum) noexcept
{
    float* padded = time.data();
    if (weights == nullptr)
        std::copy_n(samples, blockSize, padded);
    else
        for (std::size_t i = 0; i < blockSize; ++i)
            padded[i] = samples[i] * weights[i];
    // Clears what the last transform left in the shared buffer; without these zeros the end of the
    // convolution would wrap onto its start.
    std::fill(padded + blockSize, padded + time.size(), 0.0f);
    fft.forward(padded, spectrum.re.data(), spectrum.im.data());
}

const SmoothConvolutionProcessor::Spectrum&
    SmoothConvolutionProcessor::oldResponseSpectrum(const float* oldResponse) noexcept
{
    // The match is by sample values, not by pointer. The swap leaves an outdated spectrum in
    // newSpectrum, which process overwrites straight afterwards.
    if (lastNewIsValid && std::equal(oldResponse, oldResponse + blockSize, lastNewResponse.begin()))
        std::swap(oldSpectrum, newSpectrum); // the previous block's new response, already transformed
    else
        transform(oldResponse, nullptr, oldSpectrum);
    return oldSpectrum;
}

} // namespace qv::dsp
