#pragma once

#include <algorithm>
#include <cstddef>

namespace qv::dsp
{

/** A counter that rises from 0 toward 1/scale over a given number of samples; the phasor and
    hold processors restart one for every interval they replay. */
class RampCounter
{
public:
    /** Restarts at position 0 with the given length and scale (clamped to 0.001 .. 1). */
    void restart(std::size_t newLength, float newScale) noexcept
    {
        length = newLength;
        position = 0;
        scale = std::clamp(newScale, 0.001f, 1.0f);
    }

    /** True once the ramp has covered its length (at once for a length of 0). */
    bool hasRunOut() const noexcept { return position >= length; }

    /** position / (length x scale); only meaningful while the ramp has not run out. */
    float value() const noexcept
    {
        return static_cast<float>(static_cast<double>(position) / (static_cast<double>(length) * scale));
    }

    /** Moves on by one sample. */
    void advance() noexcept { ++position; }

private:
    std::size_t length = 0;
    std::size_t position = 0;
    float scale = 1.0f;
};

} // namespace qv::dsp
