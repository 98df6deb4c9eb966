#pragma once

#include "audio/engine/EngineCommand.h"
#include "audio/engine/EngineCommandCode.h"
#include "audio/players/SamplePlayer.h"

#include <array>

namespace qv::orvela::audio
{

/** One entry of the player dispatch table: a command code and the handler that applies it. */
struct PlayerCommandEntry
{
    /** The command code this entry handles. */
    EngineCommandCode code;
    /** The SamplePlayer handler for that code. */
    void (SamplePlayer::*handler)(const EngineCommand&) noexcept;
};

/** The twelve player commands (codes 9 to 20) in code order. */
extern const std::array<PlayerCommandEntry, 12> kPlayerCommandTable;

/** Applies a player command to the player through kPlayerCommandTable; false, doing nothing,
    for a code the table does not hold. Thread: audio thread; a linear scan, no allocation. */
bool applyPlayerCommand(SamplePlayer& player, const EngineCommand& command) noexcept;

} // namespace qv::orvela::audio
