#pragma once

#include <cstdint>

namespace qv::orvela::audio
{

/** What an EngineCommand asks of the engine. The numbers travel through the command ring, so
    they never change; a number outside this list is consumed and ignored. */
enum class EngineCommandCode : std::uint32_t
{
    SetRoomWidth = 0,
    SetRoomHeight = 1,
    SetRoomDepth = 2,
    SetAbsorption = 3,
    SetHfDamping = 4,
    SetScattering = 5,
    SetRt60 = 6,
    SetMasterGain = 7,
    SetOutputMute = 8,
    Play = 9,
    StartAt = 10,
    TogglePlay = 11,
    Stop = 12,
    StopAt = 13,
    SetLowGain = 14,
    SetMidGain = 15,
    SetHighGain = 16,
    SetGain = 17,
    SetSendLevel = 18,
    SetBinauralClip = 19,
    SetDryClip = 20
};

} // namespace qv::orvela::audio
