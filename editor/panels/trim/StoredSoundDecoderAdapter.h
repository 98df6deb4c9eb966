#pragma once

#include "core/ports/IAudioDecoder.h"
#include "editor/panels/trim/DecodedSoundStore.h"

#include <memory>

namespace qv::orvela
{
/** IAudioDecoder over the store of decoded sounds: a file the trim editor's views (or the
    inspector) have decoded already is copied out of the store instead of decoded again, and one
    decoded here is kept there for them. For the trim preview, which wants the samples of the
    sound it plays. Message thread only. */
class StoredSoundDecoderAdapter : public core::IAudioDecoder
{
public:
    /** Decodes through the store, which it keeps alive. */
    explicit StoredSoundDecoderAdapter(std::shared_ptr<DecodedSoundStore> store);

    /** The file's samples at its own rate; empty when it cannot be decoded. */
    std::optional<core::AudioClip> decode(const std::string& path) override;

    /** The held sound's length when the store has it, else the file's header read at once: a
        long file is never decoded on the message thread for its length alone. */
    std::optional<double> readDurationSeconds(const std::string& path) override;

private:
    std::shared_ptr<DecodedSoundStore> store;
};
} // namespace qv::orvela
