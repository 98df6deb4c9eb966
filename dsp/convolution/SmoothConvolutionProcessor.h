#pragma once

#include "dsp/buffers/AlignedFloatBuffer.h"
#include "dsp/convolution/ISmoothConvolutionProcessor.h"
#include "dsp/convolution/RealFft.h"

#include <cstddef>
#include <vector>

namespace qv::dsp
{

class IFactory;

/** Convolution of N input samples with a response of N taps that is blended, sample by sample,
    from the old response (first sample) to the new one (last sample). Pair it with an
    OverlapAndAddProcessor to get a continuous stream.
    Input sample i meets (1 - t_i) * old + t_i * new with t_i = i / (N - 1), so the result is the
    sum of two plain convolutions, of the input weighted by (1 - t) with the old response and of
    the input weighted by t with the new one. Both run by FFT, which equals the per-sample blend
    within float rounding at a fraction of its N^2 cost; the new response's spectrum is kept, since
    a virtual source passes it back as the next block's old response. Allocates nothing in process. */
class SmoothConvolutionProcessor final : public ISmoothConvolutionProcessor
{
public:
    /** Throws DspException when blockSize is below 2; plans the FFTs here. */
    SmoothConvolutionProcessor(std::size_t blockSize, IFactory& factory);

    /** Takes three channels of blockSize frames (signal, old response, new response) and returns
        one channel of 2 * blockSize - 1 frames; throws DspException for any other shape. */
    BufferView process(const BufferView& input) override;

private:
    struct Spectrum
    {
        AlignedFloatBuffer re, im;
    };

    void transform(const float* samples, const float* weights, Spectrum& spectrum) noexcept;
    const Spectrum& oldResponseSpectrum(const float* oldResponse) noexcept;

    std::size_t blockSize;
    RealFft fft;
    AlignedFloatBuffer time;
    std::vector<float> fadeOutWeights; // 1 - t for each input sample
    std::vector<float> fadeInWeights;  // t for each input sample
    Spectrum fadingOut, fadingIn, oldSpectrum, newSpectrum, sum;
    std::vector<float> lastNewResponse;
    bool lastNewIsValid = false;
    std::vector<float> output;
};

} // namespace qv::dsp
