#pragma once

#include "dsp/filters/IDelayLineProcessor.h"

#include <chrono>
#include <cstddef>
#include <vector>

namespace qv::dsp
{

/** A ring-buffer delay line read with four-point (Catmull-Rom) interpolation, so its delay can
    sweep smoothly from sample to sample, as a moving source's travel time does. */
class DelayLineProcessor final : public IDelayLineProcessor
{
public:
    /** Holds up to sampleRate x maximumDelay samples of history, all zero at the start. */
    DelayLineProcessor(float sampleRate, std::chrono::duration<double> maximumDelay);

    /** Channel 0 is the signal, channel 1 each sample's delay in milliseconds (non-finite means 0,
        clamped to [0, maximum]); returns one channel of the input's length. A delay of 0 returns
        the sample just written. Allocates nothing for blocks of up to 1024 frames. */
    BufferView process(const BufferView& input) override;

    /** The longest delay in samples. */
    float getMaximumDelaySamples() const noexcept { return maximumDelaySamples; }

private:
    // newest is the ring index of the sample just written; samplesBack 0 reads that sample.
    float read(std::size_t newest, float delaySamples) const noexcept;
    float recent(std::size_t newest, std::size_t samplesBack) const noexcept;

    float sampleRate;
    float maximumDelaySamples;
    std::vector<float> ring;
    std::size_t writePosition = 0; // where the next sample goes
    std::vector<float> output;
};

} // namespace qv::dsp
