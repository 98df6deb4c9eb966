/*
 * Whole channels go through a ClipStreamResampler in blocks, and its sink gathers the result in
 * vectors sized in advance. Both entry points check the rates first, then return early for equal
 * rates or empty input, so the converter is built only when there is something to convert. A
 * clip's channels share one converter and advance together.
 */
#include "audio/resampling/ClipResampling.h"

#include "audio/resampling/ClipStreamResampler.h"
#include "core/model/InvalidSampleRateException.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qv::orvela::audio
{

namespace
{
void checkRates(double fromRate, double toRate)
{
    // Written so that NaN fails the check as well.
    if (!(fromRate > 0.0) || !(toRate > 0.0))
        throw core::InvalidSampleRateException("Resampler sample rates must be positive");
}

// Feeds the channels block by block: the converter works on a block that stays in the cache,
// where the whole sound in one call made it buffer and walk all of it several times over.
std::vector<std::vector<float>> convert(const std::vector<const std::vector<float>*>& channels, double fromRate,
                                        double toRate)
{
    // The first channel's length stands for all, so the list must not be empty and no channel may
    // be shorter.
    const std::size_t length = channels.front()->size();
    ClipStreamResampler resampler(fromRate, toRate, channels.size(), length);
    std::vector<std::vector<float>> output(channels.size(),
                                           std::vector<float>(static_cast<std::size_t>(resampler.getOutputFrames())));
    std::size_t written = 0;
    // The resampler never delivers more than getOutputFrames() in all, which keeps these copies
    // inside the vectors. The sink never refuses, so the results of push and finish need no check.
    const ClipStreamResampler::Sink append = [&output, &written](const float* const* block, std::size_t frames)
    {
        for (std::size_t c = 0; c < output.size(); ++c)
            std::memcpy(output[c].data() + written, block[c], frames * sizeof(float));
        written += frames;
        return true;
    };
    std::vector<const float*> block(channels.size());
    for (std::size_t start = 0; start < length; start += ClipStreamResampler::blockFrames)
    {
        for (std::size_t c = 0; c < channels.size(); ++c)
            block[c] = channels[c]->data() + start;
        // The last block may be short: 20000 frames go in as 8192, 8192 and 3616.
        resampler.push(block.data(), std::min(ClipStreamResampler::blockFrames, length - start), append);
    }
    // Frames still held in the filter come out only here, after the last push.
    resampler.finish(append);
    return output;
}
} // namespace

std::vector<float> resampleChannel(const std::vector<float>& samples, double fromRate, double toRate)
{
    checkRates(fromRate, toRate);
    if (fromRate == toRate)
        return samples;
    if (samples.empty())
        return {};
    // A very short sound can round to nothing: 1 sample from 48000 to 8000 gives 0.17, hence 0.
    if (std::llround(static_cast<double>(samples.size()) * toRate / fromRate) <= 0)
        return {};
    return std::move(convert({&samples}, fromRate, toRate).front());
}

core::AudioClip resampleClip(const core::AudioClip& clip, double toRate)
{
    checkRates(clip.getSampleRate(), toRate);
    if (clip.getSampleRate() == toRate)
        return clip;
    std::vector<const std::vector<float>*> channels;
    for (std::size_t channel = 0; channel < clip.getNumChannels(); ++channel)
        channels.push_back(&clip.getChannel(channel));
    // The channel count survives even without samples.
    if (clip.isEmpty())
        return core::AudioClip(std::vector<std::vector<float>>(channels.size()), toRate);
    return core::AudioClip(convert(channels, clip.getSampleRate(), toRate), toRate);
}

} // namespace qv::orvela::audio
