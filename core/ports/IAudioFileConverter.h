#pragma once

#include "core/ports/ICancellation.h"

#include <string>

namespace qv::orvela::core
{

/** Brings a sound file at another rate into the engine's format: 48000 Hz, 32-bit float WAV,
    the source's channel count. Any thread, one call at a time. */
class IAudioFileConverter
{
public:
    virtual ~IAudioFileConverter() = default;

    /** Decodes sourcePath, resamples it to 48000 Hz and writes it to targetPath; false when the
        source cannot be decoded or the target cannot be written, and then nothing is left at the
        target that was not there before. Asks cancelled between its blocks: once it says stop, the
        call returns false soon after, also with nothing left. */
    virtual bool convert(const std::string& sourcePath, const std::string& targetPath,
                         const ICancellation& cancelled) = 0;
};

} // namespace qv::orvela::core
