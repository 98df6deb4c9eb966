#pragma once

#include "dsp/processing/IProcessor.h"

#include <chrono>
#include <cstddef>

namespace qv::dsp
{

/** A multichannel synthetic room reverb tail: convolves its input, after the room's pre-delay,
    with one generated late-reverb response per output channel. Any setter makes the responses
    out of date; they are rebuilt once before the next block, however many setters came first. */
class IReverbTailProcessor : public IProcessor
{
public:
    /** Room width in metres (pre-delay and start level). */
    virtual void setWidth(float widthMetres) = 0;
    /** Room height in metres (pre-delay and start level). */
    virtual void setHeight(float heightMetres) = 0;
    /** Room depth in metres (pre-delay and start level). */
    virtual void setDepth(float depthMetres) = 0;
    /** Decay time of the lowest band. */
    virtual void setRt60(const std::chrono::duration<float>& seconds) = 0;
    /** Spread of the velvet-noise pulse magnitudes. */
    virtual void setScattering(float scattering) = 0;
    /** High-frequency damping, 0 to 1. */
    virtual void setHfDamping(float damping) = 0;
    /** Wall absorption, 0 to 1 (1 silences the tail). */
    virtual void setAbsorption(float absorption) = 0;
    /** Velvet-noise pulses per second at the start of the responses. */
    virtual void setStartDensity(std::size_t pulsesPerSecond) = 0;
    /** Velvet-noise pulses per second at the end of the responses. */
    virtual void setEndDensity(std::size_t pulsesPerSecond) = 0;
};

} // namespace qv::dsp
