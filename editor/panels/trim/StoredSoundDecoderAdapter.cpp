/*
 * Answers decoder calls from the shared store: decode goes through decodeNow and returns a copy,
 * while readDurationSeconds only looks the sound up and otherwise asks AudioDecoderAdapter.
 */
#include "editor/panels/trim/StoredSoundDecoderAdapter.h"

#include "platform/AudioDecoderAdapter.h"

#include <new>
#include <utility>

namespace qv::orvela
{
StoredSoundDecoderAdapter::StoredSoundDecoderAdapter(std::shared_ptr<DecodedSoundStore> decodedSounds)
    : store(std::move(decodedSounds))
{
}

std::optional<core::AudioClip> StoredSoundDecoderAdapter::decode(const std::string& path)
{
    const auto sound = store->decodeNow(path);
    if (sound == nullptr)
        return std::nullopt;
    try
    {
        // Copying the clip allocates again, so running out of memory here is reported like a
        // failed decode.
        return *sound->clip;
    }
    catch (const std::bad_alloc&)
    {
        return std::nullopt;
    }
}

std::optional<double> StoredSoundDecoderAdapter::readDurationSeconds(const std::string& path)
{
    if (const auto sound = store->find(path))
        return sound->clip->getDuration();
    return AudioDecoderAdapter().readDurationSeconds(path);
}
} // namespace qv::orvela
