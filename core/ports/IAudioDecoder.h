#pragma once

#include "core/model/AudioClip.h"
#include "core/ports/ICancellation.h"

#include <optional>
#include <string>

namespace qv::orvela::core
{

/** Reads a sound file (WAV or AIFF) into a clip at the file's own rate. */
class IAudioDecoder
{
public:
    virtual ~IAudioDecoder() = default;

    /** The file's samples as floats in -1..1, one vector per channel; empty when the file
        cannot be read as a mono or stereo sound of at least one frame. */
    virtual std::optional<AudioClip> decode(const std::string& path) = 0;

    /** As decode, but empty once cancelled says stop: a decoder that reads in blocks asks between
        them, so that a long file is given up soon after; this default asks only before it starts. */
    virtual std::optional<AudioClip> decodeUnlessCancelled(const std::string& path, const ICancellation& cancelled)
    {
        return cancelled.isCancelled() ? std::nullopt : decode(path);
    }

    /** The length in seconds of what decode would give, read without decoding where the
        decoder can (this default decodes); empty when the file cannot be read. */
    virtual std::optional<double> readDurationSeconds(const std::string& path)
    {
        const auto clip = decode(path);
        return clip ? std::optional<double>(clip->getDuration()) : std::nullopt;
    }
};

} // namespace qv::orvela::core
