/*
 * Runs FFTW's real transforms with the real and imaginary parts in separate arrays. Both plans are
 * made once on the object's own scratch buffers and then executed on the caller's arrays where
 * alignment allows, with copies through the scratch otherwise. Because that scratch is shared by
 * both directions, one object must serve one thread at a time. A size of zero makes every call do
 * nothing.
 */
#include "dsp/RealFft.h"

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
    // One mutex for all RealFft objects, because the planner state it guards is global to the
    // process.
    static std::mutex mutex;
    return mutex;
}

bool isAligned(const float* samples) noexcept
{
    // FFTW may run a plan on other arrays only if they are aligned like the ones it was planned
    // with.
    return fftwf_alignment_of(const_cast<float*>(samples)) == 0;
}
} // namespace

// The spectrum of real input is conjugate symmetric, so size / 2 + 1 bins hold all of it: 5 for a
// size of 8.
RealFft::RealFft(std::size_t size_)
    : size(size_),
      complexSize(size_ == 0 ? 0 : size_ / 2 + 1),
      timeScratch(size_),
      realScratch(complexSize),
      imagScratch(complexSize)
{
    if (size == 0)
        return;
    fftwf_iodim dimension{static_cast<int>(size), 1, 1};
    const std::lock_guard<std::mutex> lock(plannerMutex());
    forwardPlan = fftwf_plan_guru_split_dft_r2c(1, &dimension, 0, nullptr, timeScratch.data(), realScratch.data(),
                                                imagScratch.data(), FFTW_ESTIMATE);
    inversePlan = fftwf_plan_guru_split_dft_c2r(1, &dimension, 0, nullptr, realScratch.data(), imagScratch.data(),
                                                timeScratch.data(), FFTW_ESTIMATE | FFTW_DESTROY_INPUT);
    // The destructor does not run when a constructor throws, so whichever plan was made is
    // released here, still under the planner lock.
    if (forwardPlan == nullptr || inversePlan == nullptr)
    {
        if (forwardPlan != nullptr)
            fftwf_destroy_plan(forwardPlan);
        if (inversePlan != nullptr)
            fftwf_destroy_plan(inversePlan);
        throw std::bad_alloc();
    }
}

RealFft::~RealFft()
{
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
    if (isAligned(input) && isAligned(real) && isAligned(imag) && real != imag)
    {
        // An out-of-place real-to-complex plan leaves its input untouched.
        fftwf_execute_split_dft_r2c(forwardPlan, const_cast<float*>(input), real, imag);
        return;
    }
    std::copy_n(input, size, timeScratch.data());
    fftwf_execute_split_dft_r2c(forwardPlan, timeScratch.data(), realScratch.data(), imagScratch.data());
    std::copy_n(realScratch.data(), complexSize, real);
    std::copy_n(imagScratch.data(), complexSize, imag);
}

void RealFft::inverse(const float* real, const float* imag, float* output) noexcept
{
    if (size == 0)
        return;
    // The complex-to-real transform overwrites its input, so it always runs on copies.
    std::copy_n(real, complexSize, realScratch.data());
    std::copy_n(imag, complexSize, imagScratch.data());
    float* target = isAligned(output) ? output : timeScratch.data();
    fftwf_execute_split_dft_c2r(inversePlan, realScratch.data(), imagScratch.data(), target);
    // FFTW leaves its inverse unscaled, so a round trip would multiply by size. The loop also
    // moves the result out of the scratch when output is unaligned.
    const float scale = 1.0f / static_cast<float>(size);
    for (std::size_t i = 0; i < size; ++i)
        output[i] = target[i] * scale;
}

} // namespace qv::dsp
