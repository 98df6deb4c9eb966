#include "audio/resampling/ClipStreamResampler.h"

#include "core/model/InvalidSampleRateException.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>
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

} // namespace

struct ClipStreamResampler::Converter
{
    // Very high quality, linear phase, and a pass band that reaches 98 % of the lower Nyquist
    // frequency: import runs once per file, so the long filter costs nothing the user notices.
    // One thread: the import runs on the message thread, and the converter's own threads would
    // only compete with it. Channels are kept apart (split buffers) so that nothing is
    // interleaved or copied on the way in or out.
    Converter(double fromRate, double toRate, std::size_t numChannels)
    {
        const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_S, SOXR_FLOAT32_S);
        soxr_quality_spec_t quality = soxr_quality_spec(SOXR_VHQ, SOXR_LINEAR_PHASE);
        quality.passband_end = 0.98;
        const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
        soxr_error_t error = nullptr;
        handle = soxr_create(fromRate, toRate, static_cast<unsigned>(numChannels), &error, &io, &quality, &runtime);
        if (error != nullptr || handle == nullptr)
        {
            soxr_delete(handle);
            throw std::runtime_error(std::string("Resampler could not be created: ") + soxr_strerror(error));
        }
    }

    ~Converter() { soxr_delete(handle); }

    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    /** Converts up to inputFrames frames (input null: the end of the input), writing at most
        capacity frames; returns the frames used and written. */
    std::pair<std::size_t, std::size_t> process(const float* const* input, std::size_t inputFrames, float* const* out,
                                                std::size_t capacity)
    {
        std::size_t used = 0;
        std::size_t written = 0;
        // Split buffers: the converter takes arrays of channel pointers, passed as untyped.
        const soxr_error_t error = soxr_process(handle, input, input != nullptr ? inputFrames : 0, &used,
                                                const_cast<float**>(out), capacity, &written);
        if (error != nullptr)
            throw std::runtime_error(std::string("Resampling failed: ") + soxr_strerror(error));
        return {used, written};
    }

    soxr_t handle = nullptr;
};

ClipStreamResampler::ClipStreamResampler(double fromRate, double toRate, std::size_t channels, std::uint64_t frames)
    : numChannels(std::max<std::size_t>(channels, 1)),
      inputFrames(frames)
{
    checkRates(fromRate, toRate);
    if (fromRate == toRate)
    {
        outputFrames = inputFrames;
        return;
    }
    outputFrames =
        static_cast<std::uint64_t>(std::max(0LL, std::llround(static_cast<double>(inputFrames) * toRate / fromRate)));
    converter = std::make_unique<Converter>(fromRate, toRate, numChannels);
    output.assign(numChannels * blockFrames, 0.0f);
    for (std::size_t c = 0; c < numChannels; ++c)
        outputPointers.push_back(output.data() + c * blockFrames);
    inputPointers.resize(numChannels);
}

ClipStreamResampler::~ClipStreamResampler() = default;

std::uint64_t ClipStreamResampler::getOutputFrames() const noexcept
{
    return outputFrames;
}

bool ClipStreamResampler::push(const float* const* channels, std::size_t frames, const Sink& sink)
{
    frames = static_cast<std::size_t>(std::min<std::uint64_t>({frames, blockFrames, inputFrames - consumed}));
    if (frames == 0)
        return true;
    consumed += frames;
    if (converter == nullptr)
        return deliver(channels, frames, sink);
    return drain(channels, frames, sink);
}

bool ClipStreamResampler::finish(const Sink& sink)
{
    if (converter != nullptr && !drain(nullptr, 0, sink))
        return false;
    // Whatever the filter did not deliver stays silent, so the length is always exact.
    std::vector<float> silence(std::min<std::uint64_t>(blockFrames, outputFrames - delivered), 0.0f);
    const std::vector<const float*> silent(numChannels, silence.data());
    while (delivered < outputFrames)
        if (!deliver(silent.data(), silence.size(), sink))
            return false;
    return true;
}

// Feeds one block (or, with no input, the end of the input) and passes on everything that comes
// out. The converter may stop early when its output block is full, so it is called until it has
// taken the whole block and has nothing more to give.
bool ClipStreamResampler::drain(const float* const* input, std::size_t frames, const Sink& sink)
{
    std::size_t offset = 0;
    while (delivered < outputFrames)
    {
        if (input != nullptr)
            for (std::size_t c = 0; c < numChannels; ++c)
                inputPointers[c] = input[c] + offset;
        const auto [used, written] = converter->process(input != nullptr ? inputPointers.data() : nullptr,
                                                        frames - offset, outputPointers.data(), blockFrames);
        offset += used;
        if (!deliver(outputPointers.data(), written, sink))
            return false;
        const bool outputFull = written == blockFrames;
        if (input == nullptr ? written == 0 : (offset >= frames && !outputFull) || (used == 0 && written == 0))
            break; // flushed, block taken, or a converter that makes no progress
    }
    return true;
}

// Hands frames to the sink, never more than the announced output length in all.
bool ClipStreamResampler::deliver(const float* const* channels, std::size_t frames, const Sink& sink)
{
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(frames, outputFrames - delivered));
    if (count == 0)
        return true;
    delivered += count;
    return sink(channels, count);
}

} // namespace qv::orvela::audio
