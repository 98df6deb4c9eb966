#pragma once

namespace qv::dsp
{

/** The shape of a biquad, passed on as an int: any value outside the named ones gives a
    pass-through filter, so callers may cast a plain int into it. */
enum class BiquadFilterType : int
{
    LowPass = 0,
    HighPass = 1,
    LowShelf = 2,
    HighShelf = 3,
    Peak = 4
};

} // namespace qv::dsp
