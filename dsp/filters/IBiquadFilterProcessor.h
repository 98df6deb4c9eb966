#pragma once

#include "dsp/processing/IProcessor.h"

namespace qv::dsp
{

/** A second-order section (low-pass, high-pass, low shelf, high shelf or peak) that keeps its
    memory from block to block. Setters take effect on the next sample, without smoothing. */
class IBiquadFilterProcessor : public IProcessor
{
public:
    /** Sets the corner or centre frequency in Hz, clamped to 0.001 .. 0.4995 x the sample rate. */
    virtual void setFrequency(float frequencyHz) = 0;
    /** Sets the quality factor, at least 0.001. */
    virtual void setQ(float q) = 0;
    /** Sets the linear gain of a shelf's plateau or a peak's centre (0 or less silences a shelf). */
    virtual void setGain(float gain) = 0;
};

} // namespace qv::dsp
