/*
 * Passes pointers through a fixed ring in order and without locks: each side advances only its own
 * counter, and the modulo picks the slot.
 */
#include "audio/players/ReleasedClipRing.h"

namespace qv::orvela::audio
{

bool ReleasedClipRing::push(const core::AudioClip* clip) noexcept
{
    const std::uint64_t write = writeCounter.load(std::memory_order_relaxed);
    // Equal counters mean empty, a difference of 256 full.
    if (write - readCounter.load(std::memory_order_acquire) >= capacity)
        return false;
    slots[write % capacity] = clip;
    // Published after the slot is written, so pop never reads a stale pointer.
    writeCounter.store(write + 1, std::memory_order_release);
    return true;
}

bool ReleasedClipRing::pop(const core::AudioClip*& out) noexcept
{
    const std::uint64_t read = readCounter.load(std::memory_order_relaxed);
    if (writeCounter.load(std::memory_order_acquire) == read)
        return false;
    out = slots[read % capacity];
    // Only now may push reuse the slot.
    readCounter.store(read + 1, std::memory_order_release);
    return true;
}

} // namespace qv::orvela::audio
