#pragma once

#include "dsp/processing/IProcessor.h"

#include <cstddef>

namespace qv::dsp
{

/** Additive oscillator driven by a phase input: the sum of the first five harmonics of a sine
    at their gains for a phase in [0, 1], 0 for any other input. */
class IAdditiveProcessor : public IProcessor
{
public:
    /** Sets the gain of harmonic index + 1 (index 0 is the fundamental); ignored for index 5 or more. */
    virtual void setHarmonicGain(std::size_t index, float gain) = 0;
};

} // namespace qv::dsp
