/*
 * Measures the loudest sample across all channels, then applies one shared gain in place, so the
 * balance between channels survives.
 */
#include "SynthKit.h"

#include <algorithm>

namespace demo_sounds
{
void finish(std::vector<Channel>& channels, double peak, double fadeSeconds)
{
    float loudest = 0.0f;
    for (const auto& channel : channels)
        for (float s : channel)
            loudest = std::max(loudest, std::abs(s));
    // All-silent or empty input gets gain 0 instead of a division by zero.
    const double gain = loudest > 0.0f ? peak / loudest : 0.0;

    for (auto& channel : channels)
    {
        const std::size_t n = channel.size();
        // Capped at half the length so the two ramps never overlap.
        const std::size_t fade = std::min(samplesFor(fadeSeconds), n / 2);
        for (std::size_t i = 0; i < n; ++i)
        {
            double g = gain;
            const std::size_t edge = std::min(i, n - 1 - i);
            if (edge < fade)
                g *= static_cast<double>(edge) / static_cast<double>(fade);
            channel[i] = static_cast<float>(channel[i] * g);
        }
    }
}
} // namespace demo_sounds
