#pragma once

#include "dsp/filters/BiquadFilterType.h"

#include <cstddef>

namespace qv::dsp
{

/** Normalised biquad coefficients (already divided by a0). */
struct BiquadCoefficients
{
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;

    /** Cookbook coefficients for a shape, with the gain as a linear factor; an unknown shape
        gives a pass-through. */
    static BiquadCoefficients design(BiquadFilterType type, float sampleRate, float frequencyHz, float q,
                                     float gain) noexcept;
};

/** Runs a direct-form-I biquad in place over count samples, carrying the memory in and out. */
void runBiquad(const BiquadCoefficients& c, float* samples, std::size_t count, float& x1, float& x2, float& y1,
               float& y2) noexcept;

} // namespace qv::dsp
