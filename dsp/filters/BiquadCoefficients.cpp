/*
 * Computes second-order filter coefficients from a shape, a frequency, a Q and a gain, and runs
 * such a filter over samples in place. The design step divides out a0, so the run loop needs five
 * coefficients and no division. The filter's memory belongs to the caller, who passes the same
 * four values to each call on one signal and starts them at zero for a fresh one.
 */
#include "dsp/filters/BiquadCoefficients.h"

#include <algorithm>
#include <cmath>

namespace qv::dsp
{
namespace
{
BiquadCoefficients normalised(float b0, float b1, float b2, float a0, float a1, float a2) noexcept
{
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}
} // namespace

BiquadCoefficients BiquadCoefficients::design(BiquadFilterType type, float sampleRate, float frequencyHz, float q,
                                              float gain) noexcept
{
    // At 12000 Hz and a rate of 48000, w0 is a quarter turn, so cs is about 0 and sn 1; with q
    // 0.5, alpha is 1. The low-pass then comes to b = 0.25, 0.5, 0.25 and a1 = a2 = 0.
    const float w0 = 6.2831855f * frequencyHz / sampleRate;
    const float cs = std::cos(w0);
    const float sn = std::sin(w0);
    const float alpha = sn / (2.0f * q);
    // The shelf formulas reach A squared on their plateau, so the root makes gain a linear
    // amplitude factor: gain 4 gives A = 2. Negative gains count as zero.
    const float shelfA = std::sqrt(std::max(gain, 0.0f));
    const float rootA2Alpha = 2.0f * std::sqrt(shelfA) * alpha;

    switch (type)
    {
    case BiquadFilterType::LowPass:
        return normalised((1 - cs) / 2, 1 - cs, (1 - cs) / 2, 1 + alpha, -2 * cs, 1 - alpha);
    case BiquadFilterType::HighPass:
        return normalised((1 + cs) / 2, -(1 + cs), (1 + cs) / 2, 1 + alpha, -2 * cs, 1 - alpha);
    case BiquadFilterType::LowShelf:
    {
        const float A = shelfA;
        return normalised(A * ((A + 1) - (A - 1) * cs + rootA2Alpha), 2 * A * ((A - 1) - (A + 1) * cs),
                          A * ((A + 1) - (A - 1) * cs - rootA2Alpha), (A + 1) + (A - 1) * cs + rootA2Alpha,
                          -2 * ((A - 1) + (A + 1) * cs), (A + 1) + (A - 1) * cs - rootA2Alpha);
    }
    case BiquadFilterType::HighShelf:
    {
        const float A = shelfA;
        return normalised(A * ((A + 1) + (A - 1) * cs + rootA2Alpha), -2 * A * ((A - 1) + (A + 1) * cs),
                          A * ((A + 1) + (A - 1) * cs - rootA2Alpha), (A + 1) - (A - 1) * cs + rootA2Alpha,
                          2 * ((A - 1) - (A + 1) * cs), (A + 1) - (A - 1) * cs - rootA2Alpha);
    }
    case BiquadFilterType::Peak:
    {
        // The peak never reaches a zero gain, which would divide by zero in a0.
        const float A = std::max(0.001f, shelfA);
        return normalised(1 + alpha * A, -2 * cs, 1 - alpha * A, 1 + alpha / A, -2 * cs, 1 - alpha / A);
    }
    }
    return {};
}

void runBiquad(const BiquadCoefficients& c, float* samples, std::size_t count, float& x1, float& x2, float& y1,
               float& y2) noexcept
{
    // Coefficients and memory in locals: through the references every store into samples could
    // alias them, and the compiler would reload all nine values each sample.
    const float b0 = c.b0, b1 = c.b1, b2 = c.b2, a1 = c.a1, a2 = c.a2;
    float sx1 = x1, sx2 = x2, sy1 = y1, sy2 = y2;
    for (std::size_t i = 0; i < count; ++i)
    {
        const float x = samples[i];
        const float y = b0 * x + b1 * sx1 + b2 * sx2 - a1 * sy1 - a2 * sy2;
        // The older value must be moved before the newer one is overwritten.
        sx2 = sx1;
        sx1 = x;
        sy2 = sy1;
        sy1 = y;
        samples[i] = y;
    }
    // Storing the memory back lets the next call continue the signal, so splitting a block leaves
    // the output unchanged.
    x1 = sx1;
    x2 = sx2;
    y1 = sy1;
    y2 = sy2;
}

} // namespace qv::dsp
