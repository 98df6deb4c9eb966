#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

namespace qv::dsp
{

/** Synthesises the late-reverb impulse responses of a room, one per output channel: band-wise
    decaying velvet noise, shared between the channels below 700 Hz and independent above. */
class IReverbTailIRGenerator
{
public:
    virtual ~IReverbTailIRGenerator() = default;

    /** Velvet-noise pulses per second at the start of each response. */
    virtual void setStartDensity(std::size_t pulsesPerSecond) = 0;
    /** Velvet-noise pulses per second at the end of each response. */
    virtual void setEndDensity(std::size_t pulsesPerSecond) = 0;
    /** The walls' scattering, 0..1 (outside values are clamped): how far the noise's pulse
        magnitudes spread, from all equal at 0 to anywhere between silence and full at 1. */
    virtual void setScattering(float scattering) = 0;
    /** Decay time of the lowest band; the responses last 1.6 times as long. */
    virtual void setRt60(const std::chrono::duration<float>& seconds) = 0;
    /** How much faster the high bands decay, 0 (all alike) to 1 (the top band ten times faster). */
    virtual void setHfDamping(float damping) = 0;
    /** Builds new responses (new noise every call), one per channel. Allocates. */
    virtual std::vector<std::vector<float>> generate() = 0;
};

} // namespace qv::dsp
