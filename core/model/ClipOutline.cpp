/*
 * Shrinks each long channel of a clip to a fixed number of signed peaks for drawing, and copies a
 * shorter one whole.
 */
#include "core/model/ClipOutline.h"

#include <cmath>

namespace qv::orvela::core
{

namespace
{

// The finite sample of largest magnitude in [from, to); 0 when there is none.
float peakOf(const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    float peak = 0.0f;
    // The strict comparison keeps the earlier of two equal peaks: -0.5 followed by 0.5 gives -0.5.
    for (std::size_t i = from; i < to; ++i)
        if (std::isfinite(samples[i]) && std::fabs(samples[i]) > std::fabs(peak))
            peak = samples[i];
    return peak;
}

} // namespace

std::vector<std::vector<float>> makeClipOutline(const AudioClip& clip, std::size_t maxFrames)
{
    std::vector<std::vector<float>> outline;
    outline.reserve(clip.getNumChannels());
    const std::size_t frames = clip.getNumFrames();
    for (std::size_t c = 0; c < clip.getNumChannels(); ++c)
    {
        const std::vector<float>& samples = clip.getChannel(c);
        if (frames <= maxFrames || maxFrames == 0)
        {
            outline.push_back(samples);
            continue;
        }
        std::vector<float> peaks(maxFrames);
        // Neighbouring slices share a bound, so each frame falls in exactly one: 10 frames into 4
        // values gives [0,2), [2,5), [5,7), [7,10).
        for (std::size_t j = 0; j < maxFrames; ++j)
            peaks[j] = peakOf(samples, j * frames / maxFrames, (j + 1) * frames / maxFrames);
        outline.push_back(std::move(peaks));
    }
    return outline;
}

} // namespace qv::orvela::core
