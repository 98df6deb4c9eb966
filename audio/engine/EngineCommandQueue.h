#pragma once

#include "audio/engine/EngineCommand.h"
#include "audio/engine/SilencerLatches.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace qv::orvela::audio
{

/** The bounded command ring into the engine: 1024 records, any number of producers (the message
    thread, and the audio thread itself for host MIDI notes), one consumer (the audio thread).
    Lock-free on both sides: a producer claims a slot with one compare-and-swap and publishes it
    with a per-slot sequence number, so a producer that is preempted never blocks the other.
    Commands come out in the order their slots were claimed; a producer preempted between
    claiming and publishing holds back the commands behind it until it publishes, so they are
    taken at a later drain, never lost or reordered.
    A full ring drops a new command and says so, except one that silences (a stop, a clip swap to
    none, a mute): that one is kept in its player's SilencerLatches latch and comes out after the
    commands posted before it, so a flood of notes can refuse starts but never leave one sounding.
    While such a command waits, a command that would undo it for the same player is refused, and
    the player's further silencers join it. */
class EngineCommandQueue
{
public:
    /** Number of slots. */
    static constexpr std::size_t capacity = 1024;

    EngineCommandQueue();

    /** Appends a command; false when it was dropped: the ring was full and it silences nothing,
        or it would undo a silencing command that waits for room. Thread: any thread. Never
        blocks, never allocates. */
    [[nodiscard]] bool post(const EngineCommand& command) noexcept;

    /** Takes the oldest published command into out; false when there is none ready.
        Thread: audio thread (the one consumer). */
    bool pop(EngineCommand& out) noexcept;

    /** True when no command waits, in the ring or beside it. Thread: any thread. */
    bool isEmpty() const noexcept;

private:
    struct Slot
    {
        std::atomic<std::uint64_t> sequence{0};
        EngineCommand command;
    };

    bool popHeld(EngineCommand& out) noexcept;

    std::array<Slot, capacity> slots;
    alignas(64) std::atomic<std::uint64_t> writeCounter{0};
    alignas(64) std::atomic<std::uint64_t> readCounter{0};
    SilencerLatches latches;
    // Latched commands the consumer took and has not yet handed out (the scheduler was full).
    std::array<EngineCommand, SilencerLatches::maxCommands> held{};
    std::size_t heldNext = 0;
    std::atomic<std::size_t> heldLeft{0};
};

} // namespace qv::orvela::audio
