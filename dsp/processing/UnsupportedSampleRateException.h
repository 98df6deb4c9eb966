#pragma once

#include "dsp/processing/DspException.h"

namespace qv::dsp
{

/** Thrown where a sample rate other than 48000 Hz is asked of a DSP class that supports only that. */
class UnsupportedSampleRateException : public DspException
{
public:
    /** Builds the message from the rejected rate, written with six decimals. */
    explicit UnsupportedSampleRateException(double sampleRate);
};

} // namespace qv::dsp
