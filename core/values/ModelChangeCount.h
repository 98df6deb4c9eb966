#pragma once

#include <atomic>
#include <cstdint>

namespace qv::orvela::core
{

/** A count of every change to model state in this process: each value that takes a new value,
    each change of a gesture collection and each change of a sample pool. Whoever remembers the
    count can tell with one load that nothing changed since, whatever part of the model it
    watches, and skip looking (the autosave does, so that a room at rest costs nothing to watch).
    It only ever grows; a change anywhere moves it, so a move means "look", never "this changed".
    Values change on the message thread, where it is read; relaxed order is enough. */
class ModelChangeCount
{
public:
    static std::uint64_t get() noexcept { return counter().load(std::memory_order_relaxed); }
    static void bump() noexcept { counter().fetch_add(1, std::memory_order_relaxed); }

private:
    static std::atomic<std::uint64_t>& counter() noexcept
    {
        static std::atomic<std::uint64_t> count{0};
        return count;
    }
};

} // namespace qv::orvela::core
