#pragma once

#include <cstddef>

namespace qv::dsp::spectral
{

/** Spectra are kept in rows of this many floats rounded up, so every row of a packed table starts
    on an aligned address and the FFT runs on it without copying. */
inline constexpr std::size_t rowAlignmentFloats = 16;

/** Row length for complexSize bins, rounded up to keep rows aligned. */
constexpr std::size_t alignedRowLength(std::size_t complexSize) noexcept
{
    return (complexSize + rowAlignmentFloats - 1) / rowAlignmentFloats * rowAlignmentFloats;
}

/** acc += a * b over count complex bins held as separate real and imaginary arrays; written as
    plain loops over split arrays so the compiler vectorises it. */
inline void multiplyAccumulate(const float* __restrict aRe, const float* __restrict aIm, const float* __restrict bRe,
                               const float* __restrict bIm, float* __restrict accRe, float* __restrict accIm,
                               std::size_t count) noexcept
{
    for (std::size_t i = 0; i < count; ++i)
    {
        accRe[i] += aRe[i] * bRe[i] - aIm[i] * bIm[i];
        accIm[i] += aRe[i] * bIm[i] + aIm[i] * bRe[i];
    }
}

/** Smallest power of two not below value (1 for 0). */
constexpr std::size_t nextPowerOfTwo(std::size_t value) noexcept
{
    std::size_t power = 1;
    while (power < value)
        power <<= 1;
    return power;
}

} // namespace qv::dsp::spectral
