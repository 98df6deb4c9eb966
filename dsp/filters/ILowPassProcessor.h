#pragma once

#include "dsp/processing/IProcessor.h"

namespace qv::dsp
{

/** A second-order low-pass that filters each block as a signal of its own (no memory between
    calls); meant for filtering one impulse response per call. */
class ILowPassProcessor : public IProcessor
{
public:
    /** Sets the cutoff in Hz, at most 0.4995 x the sample rate; 0 or less passes blocks unchanged. */
    virtual void setCutoff(float cutoffHz) = 0;
};

} // namespace qv::dsp
