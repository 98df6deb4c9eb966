#pragma once

#include "dsp/reverb/IVelvetNoiseProcessor.h"

#include <random>
#include <vector>

namespace qv::dsp
{

/** Velvet noise from a Mersenne Twister seeded once from the platform's random device, so two
    instances give different noise. Allocates the output on every process call (offline use). */
class VelvetNoiseProcessor final : public IVelvetNoiseProcessor
{
public:
    /** Densities 1000 pulses per second, spread 0, duration 1 s. */
    explicit VelvetNoiseProcessor(float sampleRate);

    /** Generates the noise (the input is ignored); the empty view when the length is 0. */
    BufferView process(const BufferView& input) override;
    void setStartDensity(std::size_t pulsesPerSecond) override;
    void setEndDensity(std::size_t pulsesPerSecond) override;
    void setAmplitudeSpread(float percent) override;
    void setDuration(std::chrono::duration<double> duration) override;

private:
    std::size_t lengthInSamples() const;
    std::size_t spacingAt(std::size_t position, std::size_t length) const;
    float drawPulse(float minimumMagnitude);

    float sampleRate;
    std::mt19937 generator;
    std::size_t startDensity = 1000;
    std::size_t endDensity = 1000;
    float amplitudeSpread = 0.0f;
    std::chrono::duration<double> duration{1.0};
    std::vector<float> output;
};

} // namespace qv::dsp
