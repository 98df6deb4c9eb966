#pragma once

#include "dsp/processing/IProcessor.h"

#include <chrono>
#include <cstddef>

namespace qv::dsp
{

/** Generates velvet noise: one single-sample pulse of random sign at a random place in each
    interval, the pulse density gliding linearly from a start to an end value over the length.
    process ignores its input and returns one channel of the generated noise. */
class IVelvetNoiseProcessor : public IProcessor
{
public:
    /** Pulses per second at the start; 0 is taken as 1. */
    virtual void setStartDensity(std::size_t pulsesPerSecond) = 0;
    /** Pulses per second at the end; 0 is taken as 1. */
    virtual void setEndDensity(std::size_t pulsesPerSecond) = 0;
    /** Spread of the pulse magnitudes in percent: 0 gives pulses of exactly 1, 100 magnitudes
        uniform in [0, 1). */
    virtual void setAmplitudeSpread(float percent) = 0;
    /** Length of the generated noise. */
    virtual void setDuration(std::chrono::duration<double> duration) = 0;
};

} // namespace qv::dsp
