/*
 * Carries commands from several posting threads to one consumer through a ring of numbered slots.
 * A slot's sequence decides whose turn it is, and the counters only hand out positions. When the
 * ring is full, post offers the command to the latches, and pop returns the latched commands that
 * are ready before it reads the next slot.
 */
#include "audio/engine/EngineCommandQueue.h"

namespace qv::orvela::audio
{

EngineCommandQueue::EngineCommandQueue()
{
    // A slot is free for the producer that claims counter value c when its sequence equals c,
    // and ready for the consumer when it equals c + 1.
    for (std::size_t i = 0; i < capacity; ++i)
        slots[i].sequence.store(i, std::memory_order_relaxed);
}

bool EngineCommandQueue::post(const EngineCommand& command) noexcept
{
    if (latches.refuses(command))
        return false;
    if (latches.join(command, writeCounter.load(std::memory_order_acquire)))
        return true;
    std::uint64_t position = writeCounter.load(std::memory_order_relaxed);
    for (;;)
    {
        Slot& slot = slots[position % capacity];
        const std::uint64_t sequence = slot.sequence.load(std::memory_order_acquire);
        // Zero means free, negative means still occupied from the previous lap, and positive means
        // another producer took this position first.
        const auto difference = static_cast<std::int64_t>(sequence - position);
        if (difference == 0)
        {
            // A failed exchange reloads position, so the loop retries with the current counter.
            if (writeCounter.compare_exchange_weak(position, position + 1, std::memory_order_relaxed))
            {
                slot.command = command;
                // Stored after the command, so that a consumer seeing position + 1 also sees the
                // whole record.
                slot.sequence.store(position + 1, std::memory_order_release);
                return true;
            }
        }
        else if (difference < 0)
        {
            // The consumer has not yet freed this slot: the ring is full. A silencer waits beside
            // it, after every command claimed so far.
            return latches.hold(command, position);
        }
        else
        {
            position = writeCounter.load(std::memory_order_relaxed);
        }
    }
}

bool EngineCommandQueue::pop(EngineCommand& out) noexcept
{
    if (popHeld(out))
        return true;
    const std::uint64_t position = readCounter.load(std::memory_order_relaxed);
    const std::size_t taken = latches.takeReady(position, held);
    if (taken > 0)
    {
        heldNext = 0;
        heldLeft.store(taken, std::memory_order_release);
        return popHeld(out);
    }
    Slot& slot = slots[position % capacity];
    // A claimed slot whose command is not yet published also stops here, which keeps later
    // positions waiting.
    if (slot.sequence.load(std::memory_order_acquire) != position + 1)
        return false;
    out = slot.command;
    // Frees the slot for the next lap: after position 3 is read, the producer that claims 3 +
    // capacity finds its own number here.
    slot.sequence.store(position + capacity, std::memory_order_release);
    readCounter.store(position + 1, std::memory_order_release);
    return true;
}

bool EngineCommandQueue::popHeld(EngineCommand& out) noexcept
{
    const std::size_t left = heldLeft.load(std::memory_order_relaxed);
    if (left == 0)
        return false;
    out = held[heldNext++];
    heldLeft.store(left - 1, std::memory_order_release);
    return true;
}

bool EngineCommandQueue::isEmpty() const noexcept
{
    if (heldLeft.load(std::memory_order_acquire) > 0 || latches.anyHeld())
        return false;
    const std::uint64_t position = readCounter.load(std::memory_order_acquire);
    return slots[position % capacity].sequence.load(std::memory_order_acquire) != position + 1;
}

} // namespace qv::orvela::audio
