#include "editor/panels/AudioFileConverterAdapter.h"

#include "audio/resampling/ClipStreamResampler.h"
#include "core/model/InvalidSampleRateException.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

namespace qv::orvela
{

namespace
{

constexpr double kEngineRateHz = 48000.0;

using audio::ClipStreamResampler;

// Reads the source block by block into one reused buffer and pushes each block through the
// resampler, whose output goes on to the WAV writer: the sound is never whole in memory, and the
// samples equal those of the whole clip decoded and resampled in one go. A stop is seen before
// each block is read.
bool streamConverted(SoundFileReader& source, ClipStreamResampler& resampler, const WavBlockWriter& write,
                     const core::ICancellation& cancelled)
{
    const std::size_t channels = source.getNumChannels();
    std::vector<float> block(channels * ClipStreamResampler::blockFrames);
    std::vector<float*> pointers;
    for (std::size_t c = 0; c < channels; ++c)
        pointers.push_back(block.data() + c * ClipStreamResampler::blockFrames);
    for (std::size_t start = 0; start < source.getNumFrames(); start += ClipStreamResampler::blockFrames)
    {
        const std::size_t frames = std::min(ClipStreamResampler::blockFrames, source.getNumFrames() - start);
        if (cancelled.isCancelled() || !source.read(pointers.data(), start, frames) ||
            !resampler.push(pointers.data(), frames, write))
            return false;
    }
    return resampler.finish(write);
}

} // namespace

AudioFileConverterAdapter::AudioFileConverterAdapter(AtomicFileWriter::FaultHook faults) : encoder(std::move(faults)) {}

bool AudioFileConverterAdapter::convert(const std::string& sourcePath, const std::string& targetPath,
                                        const core::ICancellation& cancelled)
{
    const auto source = decoder.open(sourcePath);
    if (source == nullptr)
        return false;
    try
    {
        ClipStreamResampler resampler(source->getSampleRate(), kEngineRateHz, source->getNumChannels(),
                                      source->getNumFrames());
        if (resampler.getOutputFrames() < 1 ||
            resampler.getOutputFrames() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return false; // no sound to write, or more than a WAV writer counts
        return encoder.encodeBlocks(
            targetPath, kEngineRateHz, source->getNumChannels(),
            [&](const WavBlockWriter& write) { return streamConverted(*source, resampler, write, cancelled); },
            cancelled);
    }
    catch (const core::InvalidSampleRateException&)
    {
        return false; // the decoder never hands over a rate of 0, but a file is outside input
    }
    catch (const std::bad_alloc&)
    {
        return false; // no memory left even for one block
    }
}

} // namespace qv::orvela
