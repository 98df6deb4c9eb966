#pragma once

#include "audio/engine/EngineCommand.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace qv::orvela::audio
{

/** Where a command that silences something goes when the command ring is full, so that none is
    ever lost: a stop (Stop, StopAt), a clip clear (a clip swap to none) or the output mute. There
    is one latch per player and one for the output. A latch is set by a silencer that finds the
    ring full and gathers every later silencer of its player until it is taken (the earliest
    stop, the clears, the mute), with the latest ring position they came in at. The ring's
    consumer takes it once it has read the ring up to that position, so it lands after every
    command posted before it, in the same drain as its neighbours.
    While a latch waits, whatever would undo it for its player (a start, a clip load, an unmute)
    is refused: nothing can start between a held stop and the stops gathered into it, so the
    earliest stop is the one that ends the note, and one latch per player holds any flood.
    Producers: any thread, lock-free (compare-and-swap on one word per latch). Consumer: the
    ring's one consumer (audio thread). Fixed storage, never allocates. */
class SilencerLatches
{
public:
    /** Players that have a latch: 0..129. */
    static constexpr std::size_t playerCount = 130;
    /** The most commands the latches hand over at once: a stop and two clears per player, and the
        mute. */
    static constexpr std::size_t maxCommands = 3 * playerCount + 1;

    /** True for a command a latch keeps: Stop, StopAt, a clip swap to none, a mute. */
    static bool silences(const EngineCommand& command) noexcept;

    /** True when a latch waits for the command's player (or the output) and the command would undo
        it: StartAt, Play, TogglePlay, a clip swap to a clip, an unmute. Thread: any thread. */
    bool refuses(const EngineCommand& command) const noexcept;

    /** Keeps a silencer that found the ring full with ringPosition the next position to be
        claimed; false, keeping nothing, for any other command. Thread: any thread. */
    bool hold(const EngineCommand& command, std::uint64_t ringPosition) noexcept;

    /** Gathers a silencer into its player's latch while one waits, even with room in the ring, so
        that the player's silencers stay in the order they came in; ringPosition is the next
        position to be claimed. False, keeping nothing, when no latch waits for it or the command
        silences nothing. Thread: any thread. */
    bool join(const EngineCommand& command, std::uint64_t ringPosition) noexcept;

    /** Takes every latch whose ring position the consumer has reached (readPosition, the next
        position it reads) and writes their commands into out, the latches in the order of their
        due frames, each as stop, binaural clear, dry clear, mute; returns how many. Thread: the
        ring's consumer. */
    std::size_t takeReady(std::uint64_t readPosition, std::array<EngineCommand, maxCommands>& out) noexcept;

    /** True while a latch holds a command. Thread: any thread. */
    bool anyHeld() const noexcept;

private:
    static constexpr std::size_t latchCount = playerCount + 1;
    static constexpr std::size_t outputLatch = playerCount;
    static constexpr std::size_t maskWords = (latchCount + 63) / 64;
    using Mask = std::array<std::uint64_t, maskWords>;

    struct Ready
    {
        std::uint64_t word;
        std::size_t latch;
    };

    static std::size_t latchOf(const EngineCommand& command) noexcept;
    Mask loadMask() const noexcept;
    void markHeld(std::size_t latch) noexcept;
    void findEarliest(std::uint64_t readPosition) noexcept;
    std::uint64_t take(std::size_t latch, std::uint64_t readPosition) noexcept;
    std::size_t collectReady(std::uint64_t readPosition, std::array<Ready, latchCount>& ready) noexcept;

    // Each word packs what its latch holds (see the .cpp); 0 means empty.
    std::array<std::atomic<std::uint64_t>, latchCount> latches{};
    // One bit per non-empty latch, so the consumer looks only at those.
    std::array<std::atomic<std::uint64_t>, maskWords> heldMask{};

    // The consumer's own view: the mask it last looked at and the earliest position in it.
    Mask maskSeen{};
    std::uint64_t earliestTicket = 0;
};

} // namespace qv::orvela::audio
