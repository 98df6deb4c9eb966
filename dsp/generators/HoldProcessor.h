#pragma once

#include "dsp/generators/IHoldProcessor.h"
#include "dsp/generators/RampCounter.h"

#include <deque>
#include <vector>

namespace qv::dsp
{

/** The library's hold: like the phasor it scans the whole input block for events first, then
    replays each event's level for the length of the interval that preceded it. */
class HoldProcessor final : public IHoldProcessor
{
public:
    /** blockSize only pre-sizes the output buffer; any block length is accepted. */
    explicit HoldProcessor(std::size_t blockSize);

    /** Reads channel 0; returns one channel of the input's length. */
    BufferView process(const BufferView& input) override;
    void setMinimumLevel(float level) override;
    void setSaturationLevel(float level) override;
    void setSaturationAmount(float amount) override;

private:
    struct Event
    {
        float level;
        std::size_t interval;
    };

    float shapedLevel(float level) const;
    float nextOutput();

    float heldLevel = 0.0f;
    float minimumLevel = 0.0f;
    float saturationLevel = 0.0f;
    float saturationAmount = 0.0f;
    RampCounter ramp;
    std::deque<Event> events;
    std::size_t samplesSinceEvent = 0;
    std::vector<float> output;
};

} // namespace qv::dsp
