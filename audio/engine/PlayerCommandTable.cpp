/*
 * Routes a player command to the SamplePlayer member function paired with its code. The whole
 * command is passed on, so each handler reads the fields it needs; playerIndex is not looked at
 * here, so the caller must already have picked the matching player.
 */
#include "audio/engine/PlayerCommandTable.h"

namespace qv::orvela::audio
{

// A new row needs the size raised here and in the header. With a row too few, the last entry would
// be zero-filled: a null handler under code 0, which a command of code 0 would match and call.
const std::array<PlayerCommandEntry, 12> kPlayerCommandTable{{
    {EngineCommandCode::Play, &SamplePlayer::handlePlay},
    {EngineCommandCode::StartAt, &SamplePlayer::handleStartAt},
    {EngineCommandCode::TogglePlay, &SamplePlayer::handleTogglePlay},
    {EngineCommandCode::Stop, &SamplePlayer::handleStop},
    {EngineCommandCode::StopAt, &SamplePlayer::handleStopAt},
    {EngineCommandCode::SetLowGain, &SamplePlayer::handleSetLowGain},
    {EngineCommandCode::SetMidGain, &SamplePlayer::handleSetMidGain},
    {EngineCommandCode::SetHighGain, &SamplePlayer::handleSetHighGain},
    {EngineCommandCode::SetGain, &SamplePlayer::handleSetGain},
    {EngineCommandCode::SetSendLevel, &SamplePlayer::handleSetSendLevel},
    {EngineCommandCode::SetBinauralClip, &SamplePlayer::handleSetBinauralClip},
    {EngineCommandCode::SetDryClip, &SamplePlayer::handleSetDryClip},
}};

bool applyPlayerCommand(SamplePlayer& player, const EngineCommand& command) noexcept
{
    for (const PlayerCommandEntry& entry : kPlayerCommandTable)
    {
        // The command carries its code as a plain integer, so a number outside the enum is
        // harmless here: it matches no row.
        if (static_cast<std::uint32_t>(entry.code) == command.code)
        {
            (player.*entry.handler)(command);
            return true;
        }
    }
    return false;
}

} // namespace qv::orvela::audio
