#include "audio/ClipResampling.h"

#include "core/model/InvalidSampleRateException.h"

#include <soxr.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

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

struct SoxrDeleter
{
    void operator()(soxr_t converter) const { soxr_delete(converter); }
};
using SoxrHandle = std::unique_ptr<std::remove_pointer_t<soxr_t>, SoxrDeleter>;

// Very high quality, linear phase, and a pass band that reaches 98 % of the lower Nyquist
// frequency: import runs once per file, so the long filter costs nothing the user notices.
SoxrHandle createConverter(double fromRate, double toRate)
{
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    soxr_quality_spec_t quality = soxr_quality_spec(SOXR_VHQ, SOXR_LINEAR_PHASE);
    quality.passband_end = 0.98;
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_error_t error = nullptr;
    SoxrHandle converter(soxr_create(fromRate, toRate, 1, &error, &io, &quality, &runtime));
    if (error != nullptr || !converter)
        throw std::runtime_error(std::string("Resampler could not be created: ") + soxr_strerror(error));
    return converter;
}

// Feeds the whole input, then the end-of-input marker, until outputFrames frames are collected;
// whatever the converter does not deliver stays silent.
void convertInto(soxr_t converter, const std::vector<float>& samples, std::vector<float>& output)
{
    std::size_t consumed = 0;
    std::size_t produced = 0;
    while (produced < output.size())
    {
        const bool inputLeft = consumed < samples.size();
        std::size_t used = 0;
        std::size_t written = 0;
        const soxr_error_t error = soxr_process(converter, inputLeft ? samples.data() + consumed : nullptr,
                                                samples.size() - consumed, &used, output.data() + produced,
                                                output.size() - produced, &written);
        if (error != nullptr)
            throw std::runtime_error(std::string("Resampling failed: ") + soxr_strerror(error));
        consumed += used;
        produced += written;
        if (written == 0 && (!inputLeft || used == 0))
            break; // flushed, or a converter that makes no progress: the rest stays silent
    }
}
} // namespace

std::vector<float> resampleChannel(const std::vector<float>& samples, double fromRate, double toRate)
{
    checkRates(fromRate, toRate);
    if (fromRate == toRate)
        return samples;
    if (samples.empty())
        return {};
    const long long frames = std::llround(static_cast<double>(samples.size()) * toRate / fromRate);
    if (frames <= 0)
        return {};
    std::vector<float> output(static_cast<std::size_t>(frames), 0.0f);
    const SoxrHandle converter = createConverter(fromRate, toRate);
    convertInto(converter.get(), samples, output);
    return output;
}

core::AudioClip resampleClip(const core::AudioClip& clip, double toRate)
{
    checkRates(clip.getSampleRate(), toRate);
    if (clip.getSampleRate() == toRate)
        return clip;
    std::vector<std::vector<float>> channels;
    channels.reserve(clip.getNumChannels());
    for (std::size_t channel = 0; channel < clip.getNumChannels(); ++channel)
        channels.push_back(resampleChannel(clip.getChannel(channel), clip.getSampleRate(), toRate));
    return core::AudioClip(std::move(channels), toRate);
}

} // namespace qv::orvela::audio
