/*
 * Queues a level and an interval for each non-zero sample of the block, then draws the output from
 * that queue one sample at a time. Queue, ramp and interval count carry over between blocks. A
 * fresh processor with default settings turns 0, 0, 0.5, 0, 0, 0.8 into 0.5, 0.5, 0.8, 0.8, 0.8,
 * 0.
 */
#include "dsp/generators/HoldProcessor.h"

#include <algorithm>

namespace qv::dsp
{

HoldProcessor::HoldProcessor(std::size_t blockSize) : output(blockSize, 0.0f) {}

void HoldProcessor::setMinimumLevel(float level)
{
    minimumLevel = level;
}

void HoldProcessor::setSaturationLevel(float level)
{
    saturationLevel = level;
}

void HoldProcessor::setSaturationAmount(float amount)
{
    saturationAmount = amount;
}

float HoldProcessor::shapedLevel(float level) const
{
    if (level < minimumLevel || level <= 0.0f)
        return 0.0f;
    // With level and amount both set to 0.5, 0.6 becomes 0.8; a level above 1 is pulled down.
    if (level >= saturationLevel)
        return level + (1.0f - level) * saturationAmount;
    return level;
}

float HoldProcessor::nextOutput()
{
    if (ramp.hasRunOut())
    {
        if (events.empty())
        {
            heldLevel = 0.0f;
        }
        else
        {
            const Event event = events.front();
            events.pop_front();
            // Only the ramp's length matters here; an interval of 0 still sounds for one sample.
            ramp.restart(event.interval, 1.0f);
            heldLevel = shapedLevel(event.level);
        }
    }
    ramp.advance();
    return heldLevel;
}

BufferView HoldProcessor::process(const BufferView& input)
{
    const std::size_t frames = input.numFrames;
    const float* in = input.channels[0];
    for (std::size_t i = 0; i < frames; ++i)
    {
        if (in[i] != 0.0f)
        {
            // A negative sample also ends an interval, which is then held as 0.
            events.push_back({std::max(in[i], 0.0f), samplesSinceEvent});
            samplesSinceEvent = 0;
        }
        ++samplesSinceEvent;
    }
    output.resize(frames);
    for (std::size_t i = 0; i < frames; ++i)
        output[i] = nextOutput();
    return makeMonoView(output.data(), frames);
}

} // namespace qv::dsp
