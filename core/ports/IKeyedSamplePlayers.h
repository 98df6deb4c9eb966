#pragma once

#include "core/ports/ISamplePlayer.h"

namespace qv::orvela::core
{

/** The engine's sample players by MIDI key, for playing notes: the player of a key exists
    whether or not a gesture is bound to it. The set of players never changes, so the lookup is
    safe on any thread, the audio thread included. */
class IKeyedSamplePlayers
{
public:
    virtual ~IKeyedSamplePlayers() = default;

    /** The player of MIDI key note, which must be 0..127; never null. Allocates nothing and
        takes no lock. */
    virtual ISamplePlayer* playerForKey(int note) = 0;
};

} // namespace qv::orvela::core
