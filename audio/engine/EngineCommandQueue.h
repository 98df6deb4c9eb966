#pragma once

#include "audio/engine/EngineCommand.h"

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
    A full ring drops the new command and says so. Commands come out in the order their slots
    were claimed; a producer preempted between claiming and publishing holds back the commands
    behind it until it publishes, so they are taken at a later drain, never lost or reordered. */
class EngineCommandQueue
{
public:
    /** Number of slots. */
    static constexpr std::size_t capacity = 1024;

    EngineCommandQueue();

    /** Appends a command; false when the ring was full and the command was dropped.
        Thread: any thread. Never blocks, never allocates. */
    [[nodiscard]] bool post(const EngineCommand& command) noexcept;

    /** Takes the oldest published command into out; false when there is none ready.
        Thread: audio thread (the one consumer). */
    bool pop(EngineCommand& out) noexcept;

    /** True when nothing is ready to be taken. Thread: audio thread. */
    bool isEmpty() const noexcept;

private:
    struct Slot
    {
        std::atomic<std::uint64_t> sequence{0};
        EngineCommand command;
    };

    std::array<Slot, capacity> slots;
    alignas(64) std::atomic<std::uint64_t> writeCounter{0};
    alignas(64) std::atomic<std::uint64_t> readCounter{0};
};

} // namespace qv::orvela::audio
