/*
 * Turns each phase sample into four waveform values and adds them, scaled by corner weights that
 * are worked out once per block from the stored position.
 */
#include "dsp/interpolation/WaveInterpolatorProcessor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv::dsp
{

namespace
{
bool inPeriod(float phase)
{
    // Both ends count as inside; anything else, NaN included, makes every shape return 0.
    return phase >= 0.0f && phase <= 1.0f;
}

float sine(float phase)
{
    return inPeriod(phase) ? std::sin(2.0f * std::numbers::pi_v<float> * phase) : 0.0f;
}

float fallingSaw(float phase)
{
    return inPeriod(phase) ? 1.0f - 2.0f * phase : 0.0f;
}

float triangle(float phase)
{
    if (!inPeriod(phase))
        return 0.0f;
    if (phase < 0.25f)
        return 4.0f * phase;
    // The falling stretch runs from 1 at phase 0.25 through 0 at 0.5 to -1 at 0.75, where the last
    // branch takes over and climbs back to 0.
    if (phase <= 0.75f)
        return 1.0f - 4.0f * (phase - 0.25f);
    return 4.0f * phase - 4.0f;
}

float square(float phase)
{
    if (!inPeriod(phase))
        return 0.0f;
    return phase <= 0.5f ? 1.0f : -1.0f;
}
} // namespace

WaveInterpolatorProcessor::WaveInterpolatorProcessor(std::size_t blockSize) : output(blockSize, 0.0f) {}

void WaveInterpolatorProcessor::setPosition(float x, float y)
{
    positionX = x;
    positionY = y;
}

float WaveInterpolatorProcessor::weightOfCorner(float cornerX, float cornerY) const
{
    // On a corner the other three are at least 1 away and weigh 0, so one shape sounds alone. At
    // (0.5, 0.5) each weight is about 0.293; the sum of 1.17 is not normalised.
    const float distance = std::hypot(positionX - cornerX, positionY - cornerY);
    return 1.0f - std::min(1.0f, distance);
}

BufferView WaveInterpolatorProcessor::process(const BufferView& input)
{
    const float sineWeight = weightOfCorner(0.0f, 0.0f);
    const float sawWeight = weightOfCorner(1.0f, 0.0f);
    const float triangleWeight = weightOfCorner(0.0f, 1.0f);
    const float squareWeight = weightOfCorner(1.0f, 1.0f);
    const std::size_t frames = input.numFrames;
    output.resize(frames);
    for (std::size_t i = 0; i < frames; ++i)
    {
        const float phase = input.channels[0][i];
        output[i] = sineWeight * sine(phase) + sawWeight * fallingSaw(phase) + triangleWeight * triangle(phase) +
                    squareWeight * square(phase);
    }
    return makeMonoView(output.data(), frames);
}

} // namespace qv::dsp
