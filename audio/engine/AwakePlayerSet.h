#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace qv::orvela::audio
{

/** The players the engine renders in the current sub-block: those playing, and those a command
    just reached (its render publishes what the command changed). A player that waits for its next
    note is left out and costs nothing per sub-block. Visits in index order, so the mix sums the
    players in the same order whichever of them are awake. Thread: audio thread, except
    construction and clear (while the audio thread is idle). */
class AwakePlayerSet
{
public:
    /** The most players the set holds. */
    static constexpr std::size_t capacity = 192;

    /** Marks player index (below capacity) awake. */
    void wake(std::size_t index) noexcept { words[index / 64] |= std::uint64_t{1} << (index % 64); }
    /** Marks player index asleep. */
    void sleep(std::size_t index) noexcept { words[index / 64] &= ~(std::uint64_t{1} << (index % 64)); }
    /** Whether player index is awake. */
    bool isAwake(std::size_t index) const noexcept { return ((words[index / 64] >> (index % 64)) & 1u) != 0; }
    /** Number of awake players. */
    std::size_t count() const noexcept
    {
        std::size_t awake = 0;
        for (std::uint64_t word : words)
            awake += static_cast<std::size_t>(std::popcount(word));
        return awake;
    }
    /** Puts every player to sleep. */
    void clear() noexcept { words.fill(0); }

    /** Calls visit(index) for every player awake at the call, in ascending order; visit may put
        the player it is given to sleep. */
    template <typename Visit>
    void forEachAwake(Visit&& visit)
    {
        for (std::size_t word = 0; word < words.size(); ++word)
            for (std::uint64_t pending = words[word]; pending != 0; pending &= pending - 1)
                visit(word * 64 + static_cast<std::size_t>(std::countr_zero(pending)));
    }

private:
    std::array<std::uint64_t, capacity / 64> words{};
};

} // namespace qv::orvela::audio
