/*
 * Runs real-input FFTs through a pair of FFTW plans that the constructor makes on the object's own
 * scratch buffers. Both transforms execute those plans on the caller's time samples directly when
 * their alignment allows it, and through timeScratch otherwise. The bins pass through binScratch
 * in either direction, to be split into or joined from the caller's separate real and imaginary
 * arrays.
 */
#include "dsp/convolution/RealFft.h"

#include <algorithm>
#include <fftw3.h>
#include <mutex>
#include <new>

namespace qv::dsp
{
namespace
{
// FFTW's planner keeps global state and is not thread-safe; executing plans is.
std::mutex& plannerMutex()
{
    static std::mutex mutex;
    return mutex;
}

// FFTW lets a plan run on arrays other than those it was planned with only if their alignment
// matches, so time arrays that fail this test go through timeScratch.
bool isAligned(const float* samples) noexcept
{
    return fftwf_alignment_of(const_cast<float*>(samples)) == 0;
}

fftwf_complex* asComplex(AlignedFloatBuffer& buffer) noexcept
{
    return reinterpret_cast<fftwf_complex*>(buffer.data());
}
} // namespace

RealFft::RealFft(std::size_t size_)
    : size(size_),
      complexSize(size_ == 0 ? 0 : size_ / 2 + 1),
      timeScratch(size_),
      binScratch(2 * complexSize)
{
    if (size == 0)
        return;
    const int length = static_cast<int>(size);
    const std::lock_guard<std::mutex> lock(plannerMutex());
    forwardPlan = fftwf_plan_dft_r2c_1d(length, timeScratch.data(), asComplex(binScratch), FFTW_ESTIMATE);
    inversePlan =
        fftwf_plan_dft_c2r_1d(length, asComplex(binScratch), timeScratch.data(), FFTW_ESTIMATE | FFTW_DESTROY_INPUT);
    if (forwardPlan == nullptr || inversePlan == nullptr)
    {
        // The destructor does not run for a constructor that throws, so whichever plan was made is
        // released here, still under the planner lock.
        if (forwardPlan != nullptr)
            fftwf_destroy_plan(forwardPlan);
        if (inversePlan != nullptr)
            fftwf_destroy_plan(inversePlan);
        throw std::bad_alloc();
    }
}

RealFft::~RealFft()
{
    // Only size 0 leaves the plans null; for any other size the constructor made both or threw.
    if (forwardPlan == nullptr)
        return;
    const std::lock_guard<std::mutex> lock(plannerMutex());
    fftwf_destroy_plan(forwardPlan);
    fftwf_destroy_plan(inversePlan);
}

void RealFft::forward(const float* input, float* real, float* imag) noexcept
{
    if (size == 0)
        return;
    // The plan leaves its input untouched, so an aligned input needs no copy.
    const float* source = input;
    if (!isAligned(input))
    {
        std::copy_n(input, size, timeScratch.data());
        source = timeScratch.data();
    }
    fftwf_execute_dft_r2c(forwardPlan, const_cast<float*>(source), asComplex(binScratch));
    const float* bins = binScratch.data();
    const std::size_t count = complexSize;
    for (std::size_t k = 0; k < count; ++k)
    {
        real[k] = bins[2 * k];
        imag[k] = bins[2 * k + 1];
    }
}

void RealFft::inverse(const float* real, const float* imag, float* output) noexcept
{
    if (size == 0)
        return;
    // The complex-to-real transform overwrites its input, so it always runs on a copy; joining
    // the two arrays into pairs makes that copy.
    float* bins = binScratch.data();
    const std::size_t count = complexSize;
    for (std::size_t k = 0; k < count; ++k)
    {
        bins[2 * k] = real[k];
        bins[2 * k + 1] = imag[k];
    }
    float* target = isAligned(output) ? output : timeScratch.data();
    fftwf_execute_dft_c2r(inversePlan, asComplex(binScratch), target);
    // FFTW leaves both directions unscaled, so a round trip multiplies by size. The loop undoes
    // that, and also copies out of timeScratch when output was unaligned.
    const float scale = 1.0f / static_cast<float>(size);
    for (std::size_t i = 0; i < size; ++i)
        output[i] = target[i] * scale;
}

} // namespace qv::dsp
