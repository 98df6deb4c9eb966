#pragma once

#include <cstddef>

namespace qv::dsp
{

/** A zero-initialised float array aligned for the SIMD code of the FFT kit. FFT plans are made for
    aligned arrays, and running them on these buffers avoids copying through scratch memory.
    Allocates only in the constructor and in resize. */
class AlignedFloatBuffer
{
public:
    /** An empty buffer. */
    AlignedFloatBuffer() = default;
    /** A buffer of size zeros. */
    explicit AlignedFloatBuffer(std::size_t size);
    ~AlignedFloatBuffer();
    AlignedFloatBuffer(AlignedFloatBuffer&& other) noexcept;
    AlignedFloatBuffer& operator=(AlignedFloatBuffer&& other) noexcept;
    AlignedFloatBuffer(const AlignedFloatBuffer&) = delete;
    AlignedFloatBuffer& operator=(const AlignedFloatBuffer&) = delete;

    /** Makes the buffer size zeros long; reallocates only when size exceeds the capacity. */
    void resize(std::size_t size);
    /** Sets every sample to zero. */
    void clear() noexcept;

    /** The first sample, or null for a buffer that never held any. */
    float* data() noexcept { return samples; }
    /** The first sample, or null for a buffer that never held any. */
    const float* data() const noexcept { return samples; }
    /** Number of samples. */
    std::size_t size() const noexcept { return length; }

private:
    float* samples = nullptr;
    std::size_t length = 0;
    std::size_t capacity = 0;
};

} // namespace qv::dsp
