/*
 * Holds one FFTW allocation, so memory taken by fftwf_alloc_real goes back through fftwf_free. The
 * capacity is what was allocated and the length is the part in use.
 */
#include "dsp/buffers/AlignedFloatBuffer.h"

#include <algorithm>
#include <fftw3.h>
#include <new>
#include <utility>

namespace qv::dsp
{

AlignedFloatBuffer::AlignedFloatBuffer(std::size_t size)
{
    resize(size);
}

AlignedFloatBuffer::~AlignedFloatBuffer()
{
    fftwf_free(samples);
}

AlignedFloatBuffer::AlignedFloatBuffer(AlignedFloatBuffer&& other) noexcept
    : samples(std::exchange(other.samples, nullptr)),
      length(std::exchange(other.length, 0)),
      capacity(std::exchange(other.capacity, 0))
{
}

AlignedFloatBuffer& AlignedFloatBuffer::operator=(AlignedFloatBuffer&& other) noexcept
{
    if (this != &other)
    {
        fftwf_free(samples);
        samples = std::exchange(other.samples, nullptr);
        length = std::exchange(other.length, 0);
        capacity = std::exchange(other.capacity, 0);
    }
    return *this;
}

void AlignedFloatBuffer::resize(std::size_t size)
{
    if (size > capacity)
    {
        float* grown = fftwf_alloc_real(size);
        if (grown == nullptr)
            throw std::bad_alloc();
        // The old block is freed only once the new one exists, so a failed allocation leaves the
        // buffer as it was.
        fftwf_free(samples);
        samples = grown;
        capacity = size;
    }
    length = size;
    // Needed on both paths: new FFTW memory is uninitialised, and a reused block still holds
    // earlier samples.
    clear();
}

void AlignedFloatBuffer::clear() noexcept
{
    if (samples != nullptr)
        std::fill(samples, samples + length, 0.0f);
}

} // namespace qv::dsp
