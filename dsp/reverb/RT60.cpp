/*
 * Multiplies a response in place by a gain that shrinks by one constant factor per sample, then
 * fades its last few milliseconds to zero.
 */
#include "dsp/reverb/RT60.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv::dsp
{

RT60::RT60(float sampleRate_) : sampleRate(sampleRate_) {}

void RT60::setDecayTime(const std::chrono::duration<float>& seconds)
{
    const float samples = sampleRate * seconds.count();
    // A negative or undefined time would turn into a huge length; it means "no decay time".
    decayLength = std::isfinite(samples) && samples > 0.0f ? static_cast<std::size_t>(samples) : 0;
}

void RT60::applyDecay(std::vector<float>& impulseResponse)
{
    if (decayLength == 0)
    {
        std::fill(impulseResponse.begin(), impulseResponse.end(), 0.0f);
        return;
    }
    // After decayLength multiplications the gain is about 0.001, which is -60 dB; a length of
    // 24000 samples gives a factor of about 0.99971.
    const float step = std::pow(0.001f, 1.0f / static_cast<float>(decayLength));
    float gain = 1.0f;
    for (float& sample : impulseResponse)
    {
        sample *= gain;
        gain *= step;
    }
    applyFadeOut(impulseResponse);
}

void RT60::applyFadeOut(std::vector<float>& impulseResponse) const
{
    const std::size_t length = impulseResponse.size();
    // A response shorter than the fade is faded over its whole length; without the limit, first
    // would wrap below zero.
    const std::size_t fadeLength = std::min(static_cast<std::size_t>(sampleRate * 0.005f), length);
    if (fadeLength == 0)
        return;
    const std::size_t first = length - fadeLength;
    for (std::size_t i = 0; i < fadeLength; ++i)
    {
        // Counting from i + 1 puts the last sample at phase pi, where the gain is 0.
        const float phase = static_cast<float>(i + 1) / static_cast<float>(fadeLength) * std::numbers::pi_v<float>;
        impulseResponse[first + i] *= (std::cos(phase) + 1.0f) / 2.0f;
    }
}

} // namespace qv::dsp
