#pragma once

#include "core/ports/IAudioDecoder.h"

namespace qv::orvela
{

/** Reads WAV and AIFF files through the framework's readers: the format is chosen by the file's
    extension (case ignored), integer samples are scaled to -1..1 and the file's own rate is
    kept. Holds no state; create one wherever it is needed. */
class AudioDecoderAdapter : public core::IAudioDecoder
{
public:
    std::optional<core::AudioClip> decode(const std::string& path) override;
};

} // namespace qv::orvela
