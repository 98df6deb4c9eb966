#pragma once

#include "dsp/buffers/AlignedFloatBuffer.h"

#include <cstddef>

struct fftwf_plan_s;

namespace qv::dsp
{

/** Real-input FFT of a fixed size (any size works; powers of two are fastest). The forward
    transform is unscaled and writes size/2 + 1 bins as separate real and imaginary arrays; the
    inverse is scaled by 1/size, so forward then inverse returns the input.
    Plans are made in the constructor only, never while transforming, so an instance built ahead
    of time is safe to run on the audio thread. One thread at a time per instance. */
class RealFft
{
public:
    /** Plans both directions for size real samples (size 0 gives transforms that do nothing). */
    explicit RealFft(std::size_t size);
    ~RealFft();
    RealFft(const RealFft&) = delete;
    RealFft& operator=(const RealFft&) = delete;

    /** Number of real samples per transform. */
    std::size_t getSize() const noexcept { return size; }
    /** Number of complex bins, size/2 + 1 (0 for size 0). */
    std::size_t getComplexSize() const noexcept { return complexSize; }

    /** Transforms size samples into complexSize real parts and complexSize imaginary parts. */
    void forward(const float* input, float* real, float* imag) noexcept;
    /** Transforms complexSize bins back into size samples, scaled by 1/size. The bins are left
        untouched; the imaginary parts of bin 0 and of the Nyquist bin are ignored. */
    void inverse(const float* real, const float* imag, float* output) noexcept;

private:
    std::size_t size;
    std::size_t complexSize;
    AlignedFloatBuffer timeScratch;
    // The bins as interleaved (real, imaginary) pairs: the transforms run about twice as fast on
    // this layout as on separate arrays, which more than pays for splitting and joining them.
    AlignedFloatBuffer binScratch;
    fftwf_plan_s* forwardPlan = nullptr;
    fftwf_plan_s* inversePlan = nullptr;
};

} // namespace qv::dsp
