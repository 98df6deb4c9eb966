#pragma once

#include "audio/engine/EngineCommandCode.h"
#include "core/model/AudioClip.h"

#include <cstdint>

namespace qv::orvela::audio
{

/** One fixed-size record of the engine's command ring, copied by value between threads.
    dueFrame counts 48 kHz engine frames from the first frame of the host block during which the
    engine takes the command (StartAt, StopAt); once the scheduler releases the command it holds
    the frame offset inside the current sub-block instead. */
struct EngineCommand
{
    /** An EngineCommandCode as its number. */
    std::uint32_t code = 0;
    /** The command's number (size, gain, level, flag); 0 when the code takes none. */
    float value = 0.0f;
    /** Index 0..129 of the addressed sample player; 0 for engine-wide commands. */
    std::uint64_t playerIndex = 0;
    /** For the clip swaps a pointer to a constant AudioClip (may be null); 0 otherwise. */
    std::uint64_t payload = 0;
    /** Due frame (see above); 0 means at the start of the next sub-block. */
    std::uint64_t dueFrame = 0;

    /** A command of the given code with every other field 0. */
    static EngineCommand make(EngineCommandCode code, std::uint64_t playerIndex = 0, float value = 0.0f,
                              std::uint64_t dueFrame = 0) noexcept
    {
        EngineCommand command;
        command.code = static_cast<std::uint32_t>(code);
        command.value = value;
        command.playerIndex = playerIndex;
        command.dueFrame = dueFrame;
        return command;
    }

    /** The clip pointer carried in payload. */
    const core::AudioClip* clip() const noexcept
    {
        return reinterpret_cast<const core::AudioClip*>(static_cast<std::uintptr_t>(payload));
    }

    /** Stores a clip pointer in payload. */
    void setClip(const core::AudioClip* clip) noexcept
    {
        payload = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(clip));
    }
};

// The record's size is part of the ring's memory budget and of its copy cost on the audio thread.
static_assert(sizeof(EngineCommand) == 32, "EngineCommand must stay a 32-byte record");

} // namespace qv::orvela::audio
