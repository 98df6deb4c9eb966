#pragma once

#include "dsp/processing/IProcessor.h"

#include <cstddef>

namespace qv::dsp
{

/** Turns the intervals between non-zero input samples into rising phase ramps: each interval
    of n samples is replayed as a ramp from 0 toward 1/scale over n samples (0 while none waits). */
class IPhasorProcessor : public IProcessor
{
public:
    /** Sets the ramp scale, clamped to 0.001 .. 1 when a ramp starts; 1 ramps up to 1. */
    virtual void setScale(float scale) = 0;
};

} // namespace qv::dsp
