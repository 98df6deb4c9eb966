#pragma once

#include "core/model/AudioClip.h"

#include <string>

namespace qv::orvela::core
{

/** Writes a clip as a 32-bit float WAV file at the clip's rate. */
class IAudioEncoder
{
public:
    virtual ~IAudioEncoder() = default;

    /** True when the whole clip was written to path. The file is replaced in one step: on any
        failure the previous file at path stays as it was and no partial file is left. */
    virtual bool encode(const AudioClip& clip, const std::string& path) = 0;
};

} // namespace qv::orvela::core
