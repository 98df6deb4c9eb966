#pragma once

#include "dsp/processing/IProcessor.h"

namespace qv::dsp
{

/** Weighted sum of three equal-length channels, used to blend the three measured responses
    around a direction. */
class ITriangleInterpolationProcessor : public IProcessor
{
public:
    /** Stores the three channel weights unchanged (they need not sum to 1). */
    virtual void setWeights(float w0, float w1, float w2) = 0;
};

} // namespace qv::dsp
