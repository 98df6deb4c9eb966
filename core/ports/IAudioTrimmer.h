#pragma once

#include "core/ports/ICancellation.h"

#include <string>

namespace qv::orvela::core
{

/** Writes a cut and faded part of a sound file as a new WAV file: every dry file of a room is
    made through it. Any thread, one call at a time. */
class IAudioTrimmer
{
public:
    virtual ~IAudioTrimmer() = default;

    /** Reads the mono or stereo source, cuts start..end (fractions of its length, either order)
        with linear fades over fadeIn and fadeOut (fractions of the cut part) and writes the result
        to targetPath as WAV at the source's rate, channel count and bit depth. True only when the
        whole file was written; on any failure an existing target is left as it was. Asks
        cancelled between the blocks it reads and writes: once it says stop, the call returns false
        soon after, as on a failure. */
    virtual bool trim(const std::string& sourcePath, const std::string& targetPath, float start, float end,
                      float fadeIn, float fadeOut, const ICancellation& cancelled) = 0;
};

} // namespace qv::orvela::core
