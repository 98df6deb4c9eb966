/*
 * Follows the signed peak of the running half-wave and puts out its size once the input changes
 * sign. Samples go through processSample one by one: a crossing starts a new half-wave, while a
 * separate counter puts out -1 on timeout. Peak and counters carry over between blocks.
 */
#include "dsp/generators/ZeroXProcessor.h"

#include "dsp/processing/DspException.h"

#include <cmath>

namespace qv::dsp
{

namespace
{
constexpr float threshold = 1e-10f;

std::size_t checkedTimeout(std::size_t timeoutSamples)
{
    if (timeoutSamples == 0)
        throw DspException("ZeroXProcessor timeout has to be longer than 0");
    return timeoutSamples;
}
} // namespace

ZeroXProcessor::ZeroXProcessor(std::size_t timeoutSamples, std::size_t blockSize)
    : timeout(checkedTimeout(timeoutSamples)),
      output(blockSize, 0.0f)
{
}

void ZeroXProcessor::setSkipCount(std::size_t count)
{
    skipCount = count;
    skipsRemaining = count;
}

void ZeroXProcessor::setMinimumInterval(std::size_t samples)
{
    minimumInterval = samples;
}

bool ZeroXProcessor::isCrossing(float sample) const noexcept
{
    // The sign of lastPeak tells which half-wave is running; a sample within the threshold of zero
    // cannot end it.
    const bool passes = (sample > threshold && lastPeak < -threshold) || (sample < -threshold && lastPeak >= threshold);
    return passes && sampleCounter >= minimumInterval;
}

float ZeroXProcessor::processSample(float sample) noexcept
{
    float result = 0.0f;
    if (isCrossing(sample))
    {
        const float endedPeak = lastPeak;
        lastPeak = sample;
        sampleCounter = 0;
        // A skipped crossing still starts a new half-wave, but outputs 0 and leaves the timeout
        // counting.
        if (skipsRemaining > 0)
        {
            --skipsRemaining;
        }
        else
        {
            result = std::fabs(endedPeak);
            timeoutCounter = 0;
            skipsRemaining = skipCount;
        }
    }
    else
    {
        if (std::fabs(sample) > std::fabs(lastPeak))
            lastPeak = sample;
        ++sampleCounter;
    }
    // The crossing's own sample counts too: with a timeout of 4, -1 comes 3 samples after a
    // reported crossing, then every 4 samples until another is reported.
    if (++timeoutCounter >= timeout)
    {
        timeoutCounter = 0;
        result = -1.0f;
        // Drops the pending skips, so the next crossing found is reported at once.
        skipsRemaining = 0;
    }
    return result;
}

BufferView ZeroXProcessor::process(const BufferView& input)
{
    const std::size_t frames = input.numFrames;
    output.resize(frames);
    for (std::size_t i = 0; i < frames; ++i)
        output[i] = processSample(input.channels[0][i]);
    return makeMonoView(output.data(), frames);
}

} // namespace qv::dsp
