#pragma once

#include <string>

namespace qv::orvela::core
{

/** Brings a sound file at another rate into the engine's format: 48000 Hz, 32-bit float WAV,
    the source's channel count. Message thread. */
class IAudioFileConverter
{
public:
    virtual ~IAudioFileConverter() = default;

    /** Decodes sourcePath, resamples it to 48000 Hz and writes it to targetPath; false when the
        source cannot be decoded or the target cannot be written, and then nothing is left at the
        target that was not there before. */
    virtual bool convert(const std::string& sourcePath, const std::string& targetPath) = 0;
};

} // namespace qv::orvela::core
