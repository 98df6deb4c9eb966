#include "dsp/generators/PhasorProcessor.h"

namespace qv::dsp
{

PhasorProcessor::PhasorProcessor(std::size_t blockSize) : output(blockSize, 0.0f) {}

void PhasorProcessor::setScale(float newScale)
{
    scale = newScale;
}

float PhasorProcessor::nextOutput()
{
    // An interval of length 0 (an event on the very first sample) has no duration to fill: it is
    // skipped, so the ramp value never divides by zero.
    while (ramp.hasRunOut() && !intervals.empty())
    {
        ramp.restart(intervals.front(), scale);
        intervals.pop_front();
    }
    if (ramp.hasRunOut())
        return 0.0f;
    const float value = ramp.value();
    ramp.advance();
    return value;
}

BufferView PhasorProcessor::process(const BufferView& input)
{
    const std::size_t frames = input.numFrames;
    const float* in = input.channels[0];
    for (std::size_t i = 0; i < frames; ++i)
    {
        if (in[i] != 0.0f)
        {
            intervals.push_back(samplesSinceEvent);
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
