#pragma once

#include "core/ports/ISamplePlayer.h"

namespace qv::orvela::core
{

class Gesture;

/** Hands out the engine sample player that a gesture of the open room is bound to, for the
    presenters that play, stop or follow a gesture. Message thread only. */
class ISamplePlayerProvider
{
public:
    virtual ~ISamplePlayerProvider() = default;

    /** The player bound to gesture, which stays valid for the engine's lifetime. Throws
        PlayerNotFoundException when no player is bound to the gesture. */
    virtual ISamplePlayer& playerFor(const Gesture* gesture) = 0;
};

} // namespace qv::orvela::core
