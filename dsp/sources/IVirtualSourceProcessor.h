#pragma once

#include "dsp/processing/IProcessor.h"

namespace qv::dsp
{

/** What one ear hears of a mono source, one block at a time: the block convolved with that ear's
    head-related impulse response (coloured by air absorption and the near-field shelf), delayed
    and scaled. Every setting takes effect with the next process call and glides across that block
    from the previous block's value, so moving sources produce no steps.
    process takes channel 0 of exactly blockSize frames and returns one channel of blockSize frames. */
class IVirtualSourceProcessor : public IProcessor
{
public:
    /** The impulse response (blockSize taps) for the next block; read during process, not copied
        here, so it must stay valid until then. */
    virtual void setHrir(const float* hrir) = 0;
    /** The linear gain reached at the end of the next block. */
    virtual void setGain(float gain) = 0;
    /** The delay in samples reached at the end of the next block. */
    virtual void setDelay(float delaySamples) = 0;
    /** The air-absorption low-pass cutoff in Hz applied to the response; 0 or less applies none. */
    virtual void setLowPassCutoff(float cutoffHz) = 0;
    /** The linear gain of the near-field low shelf applied to the response; 0 or less means 1. */
    virtual void setNearFieldGain(float gain) = 0;
};

} // namespace qv::dsp
