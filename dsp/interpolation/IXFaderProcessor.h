#pragma once

#include "dsp/processing/IProcessor.h"

#include <cstddef>

namespace qv::dsp
{

/** Cross-fades two signals given as the two channels of one block: channel 0 (A) and
    channel 1 (B). */
class IXFaderProcessor : public IProcessor
{
public:
    /** Sets the fade position: 0 outputs B, 1 outputs A, values between blend linearly. */
    virtual void setPosition(float position) = 0;
};

} // namespace qv::dsp
