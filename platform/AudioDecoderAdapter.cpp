#include "platform/AudioDecoderAdapter.h"

namespace qv::orvela
{

std::optional<core::AudioClip> AudioDecoderAdapter::decode(const std::string& path)
{
    const auto reader = SoundFileReader::open(path);
    if (reader == nullptr)
        return std::nullopt;
    return reader->readAll();
}

std::unique_ptr<SoundFileReader> AudioDecoderAdapter::open(const std::string& path)
{
    return SoundFileReader::open(path);
}

} // namespace qv::orvela
