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
    std::uint64_t position = writeCounter.load(std::memory_order_relaxed);
    for (;;)
    {
        Slot& slot = slots[position % capacity];
        const std::uint64_t sequence = slot.sequence.load(std::memory_order_acquire);
        const auto difference = static_cast<std::int64_t>(sequence - position);
        if (difference == 0)
        {
            if (writeCounter.compare_exchange_weak(position, position + 1, std::memory_order_relaxed))
            {
                slot.command = command;
                slot.sequence.store(position + 1, std::memory_order_release);
                return true;
            }
        }
        else if (difference < 0)
        {
            return false; // the consumer has not yet freed this slot: the ring is full
        }
        else
        {
            position = writeCounter.load(std::memory_order_relaxed);
        }
    }
}

bool EngineCommandQueue::pop(EngineCommand& out) noexcept
{
    const std::uint64_t position = readCounter.load(std::memory_order_relaxed);
    Slot& slot = slots[position % capacity];
    if (slot.sequence.load(std::memory_order_acquire) != position + 1)
        return false;
    out = slot.command;
    slot.sequence.store(position + capacity, std::memory_order_release);
    readCounter.store(position + 1, std::memory_order_release);
    return true;
}

bool EngineCommandQueue::isEmpty() const noexcept
{
    const std::uint64_t position = readCounter.load(std::memory_order_relaxed);
    return slots[position % capacity].sequence.load(std::memory_order_acquire) != position + 1;
}

} // namespace qv::orvela::audio
