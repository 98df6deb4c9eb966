#pragma once

#include "core/ports/IAudioDecoder.h"
#include "platform/SoundFileReader.h"

#include <memory>

namespace qv::orvela
{

/** Reads WAV and AIFF files through the framework's readers: the format is chosen by the file's
    extension (case ignored), integer samples are scaled to -1..1 and the file's own rate is
    kept. Holds no state; create one wherever it is needed. */
class AudioDecoderAdapter : public core::IAudioDecoder
{
public:
    std::optional<core::AudioClip> decode(const std::string& path) override;

    /** As decode, asking cancelled between the blocks it reads. */
    std::optional<core::AudioClip> decodeUnlessCancelled(const std::string& path,
                                                         const core::ICancellation& cancelled) override;

    /** From the file's header and size alone, under decode's rules (the frames its bytes
        really hold, at its own rate). */
    std::optional<double> readDurationSeconds(const std::string& path) override;

    /** The same file open for reading block by block, under the same rules as decode: for a
        conversion that never holds the whole sound. Null where decode gives nothing but for a
        read that fails later, or a rate that no clip takes. */
    std::unique_ptr<SoundFileReader> open(const std::string& path);
};

} // namespace qv::orvela
