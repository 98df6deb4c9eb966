#pragma once

#include "dsp/processing/IProcessor.h"

namespace qv::dsp
{

/** A fractional delay line whose delay may change on every sample (cubic interpolation).
    process takes two channels of the same length, channel 0 the signal and channel 1 each
    sample's delay in milliseconds, and returns one channel of that length. */
class IDelayLineProcessor : public IProcessor
{
};

} // namespace qv::dsp
