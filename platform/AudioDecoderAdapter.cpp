/*
 * Each call opens its own SoundFileReader on the path, and a null reader becomes an empty result.
 * Decoding reads the whole clip, while the duration needs only the reader's frame count and rate.
 */
#include "platform/AudioDecoderAdapter.h"

namespace qv::orvela
{

std::optional<core::AudioClip> AudioDecoderAdapter::decode(const std::string& path)
{
    return decodeUnlessCancelled(path, core::neverCancelled());
}

std::optional<core::AudioClip> AudioDecoderAdapter::decodeUnlessCancelled(const std::string& path,
                                                                          const core::ICancellation& cancelled)
{
    const auto reader = SoundFileReader::open(path);
    if (reader == nullptr)
        return std::nullopt;
    return reader->readAll(cancelled);
}

std::optional<double> AudioDecoderAdapter::readDurationSeconds(const std::string& path)
{
    const auto reader = SoundFileReader::open(path);
    // The negated comparison also turns away a NaN rate; 96000 frames at 48000 give 2.0 seconds.
    if (reader == nullptr || !(reader->getSampleRate() > 0.0))
        return std::nullopt;
    return static_cast<double>(reader->getNumFrames()) / reader->getSampleRate();
}

std::unique_ptr<SoundFileReader> AudioDecoderAdapter::open(const std::string& path)
{
    return SoundFileReader::open(path);
}

} // namespace qv::orvela
