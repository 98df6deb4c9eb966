#pragma once

#include <memory>

namespace qv::orvela::core
{

class AudioClip;

/** Keeps clips that were handed to the audio engine alive until the engine has let go of them,
    so the audio thread never frees memory and never reads freed memory. Message thread only. */
class IClipRetirement
{
public:
    virtual ~IClipRetirement() = default;

    /** Keeps clip alive until the engine has released it; call it after posting the command that
        replaces the clip. A null clip is ignored; a clip retired twice is held once per call. */
    virtual void retire(std::shared_ptr<const AudioClip> clip) = 0;
};

} // namespace qv::orvela::core
