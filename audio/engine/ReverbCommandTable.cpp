/*
 * Routes a room or acoustics command to the live reverb's setter for its code. Only command.value
 * reaches the setter; the player index, payload and due frame play no part.
 */
#include "audio/engine/ReverbCommandTable.h"

namespace qv::orvela::audio
{

// Codes are matched, not used as indices, so row order does not change the result.
const std::array<ReverbCommandEntry, 7> kReverbCommandTable{{
    {EngineCommandCode::SetRoomWidth, &ReverbTailProcessor::setWidth},
    {EngineCommandCode::SetRoomHeight, &ReverbTailProcessor::setHeight},
    {EngineCommandCode::SetRoomDepth, &ReverbTailProcessor::setDepth},
    {EngineCommandCode::SetAbsorption, &ReverbTailProcessor::setAbsorption},
    {EngineCommandCode::SetHfDamping, &ReverbTailProcessor::setHfDamping},
    {EngineCommandCode::SetScattering, &ReverbTailProcessor::setScattering},
    {EngineCommandCode::SetRt60, &ReverbTailProcessor::setRt60},
}};

bool applyReverbCommand(ReverbTailProcessor& reverb, const EngineCommand& command) noexcept
{
    for (const ReverbCommandEntry& entry : kReverbCommandTable)
    {
        if (static_cast<std::uint32_t>(entry.code) == command.code)
        {
            (reverb.*entry.handler)(command.value);
            // The first match ends the scan, so a second row for the same code would never run.
            return true;
        }
    }
    return false;
}

} // namespace qv::orvela::audio
