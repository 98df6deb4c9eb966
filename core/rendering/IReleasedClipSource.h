#pragma once

#include "core/ports/IEngineProgress.h"

namespace qv::orvela::core
{

class AudioClip;

/** What the engine tells the message thread about the clips it plays: the pointers it has let
    go of, whether it is running (IEngineProgress), and whether commands posted to it are still
    waiting. Every operation is called on the message thread and never blocks the audio thread. */
class IReleasedClipSource : public IEngineProgress
{
public:
    /** Takes the next clip pointer the engine has let go of into out; false when there is none. */
    virtual bool popReleasedClip(const AudioClip*& out) = 0;

    /** True while a command posted to the engine has not been carried out yet: still in the
        command ring or waiting for its due frame. Such a command may name a clip, so no clip is
        freed on the strength of the engine being idle while this is true. */
    virtual bool hasPendingCommands() = 0;
};

} // namespace qv::orvela::core
