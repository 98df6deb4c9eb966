#pragma once

#include "audio/engine/EngineCommand.h"
#include "audio/engine/EngineCommandQueue.h"
#include "audio/engine/SilencerLatches.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace qv::orvela::audio
{

/** Holds the commands taken from the ring until the sub-block in which they fall due, so that a
    note can start or stop on an exact frame. Strictly first-in first-out: a command never
    overtakes one posted before it, so a command due far ahead holds back every later one.
    Thread: audio thread. Fixed storage, never allocates. */
class CommandScheduler
{
public:
    /** Most commands held at once; further ones wait in the ring. Room for a full ring and every
        latched silencer at once, so that a flood of notes in one host block is taken whole by
        that block's drain and every stop keeps its frame. */
    static constexpr std::size_t capacity = 2048;
    static_assert(capacity >= EngineCommandQueue::capacity + SilencerLatches::maxCommands);

    /** Binds the scheduler to the ring it drains. */
    explicit CommandScheduler(EngineCommandQueue& queue) noexcept;

    /** Once per host block: rebases the pending commands to the next sub-block and moves the
        ring's commands in. A new command's dueFrame counts from the engine frame of the host
        block's start, and nowFrames is how far the rendering already went past that frame
        (negative when it has not reached it yet): a dueFrame of nowFrames or less falls due at
        the start of the next sub-block. */
    void drain(std::int64_t nowFrames) noexcept;

    /** The next command due within the sub-block about to render, with its dueFrame replaced by
        its offset inside that sub-block (0..blockFrames - 1); nothing when the oldest pending
        command is due later. */
    std::optional<EngineCommand> popDue(std::size_t blockFrames) noexcept;

    /** Records that a sub-block of the given length was rendered. */
    void advance(std::size_t frames) noexcept;

    /** Commands held and not yet released. */
    std::size_t getPendingCount() const noexcept { return count; }

private:
    EngineCommandQueue& queue;
    std::array<EngineCommand, capacity> pending{};
    std::size_t head = 0;
    std::size_t count = 0;
    std::uint64_t elapsed = 0;
};

} // namespace qv::orvela::audio
