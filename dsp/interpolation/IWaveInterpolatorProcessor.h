#pragma once

#include "dsp/processing/IProcessor.h"

#include <cstddef>

namespace qv::dsp
{

/** Blends four waveforms of a phase input (sine, falling saw, triangle, square) by the
    distance of a 2-D position from each shape's corner of the unit square. */
class IWaveInterpolatorProcessor : public IProcessor
{
public:
    /** Sets the blend position; corners: sine (0, 0), saw (1, 0), triangle (0, 1), square (1, 1). */
    virtual void setPosition(float x, float y) = 0;
};

} // namespace qv::dsp
