#pragma once

#include "dsp/processing/IProcessor.h"

namespace qv::dsp
{

/** Blends two equal-length channels: (1 - t) * channel 0 + t * channel 1. */
class IInterpolationProcessor : public IProcessor
{
public:
    /** Sets the blend position t, unclamped (values outside 0..1 extrapolate). */
    virtual void setPosition(float position) = 0;
};

} // namespace qv::dsp
