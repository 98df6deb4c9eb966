/*
 * Moves settings and kernels between two threads with atomic exchanges and a pair of counters
 * instead of locks. Settings go through three slots whose indices are swapped, a finished kernel
 * goes through a single pointer, and used kernels go back through a ring. Posting settings or
 * retiring a kernel ends in a wake, which the regeneration thread answers by draining the lanes.
 */
#include "audio/reverb/ReverbTailHandover.h"

namespace qv::orvela::audio
{

ReverbTailHandover::~ReverbTailHandover()
{
    // The lanes hold raw pointers, so whatever is left must be deleted by hand, once neither
    // thread uses the handover.
    delete readyKernel.load();
    while (takeRetired())
    {
    }
}

void ReverbTailHandover::postRequest(const ReverbTailSettings& settings) noexcept
{
    requestSlots[writeIndex] = settings;
    // From the initial indices 0, 1 and 2, the first post fills slot 0, stores 4 (slot 0 plus the
    // flag) and gets slot 1 back to write next.
    const std::uint8_t previous =
        middleIndex.exchange(static_cast<std::uint8_t>(writeIndex | freshFlag), std::memory_order_acq_rel);
    writeIndex = static_cast<std::uint8_t>(previous & indexMask);
    wake();
}

std::optional<ReverbTailSettings> ReverbTailHandover::takeRequest() noexcept
{
    if ((middleIndex.load(std::memory_order_acquire) & freshFlag) == 0)
        return std::nullopt;
    // The index handed in carries no flag, so this swap also marks the request as taken.
    const std::uint8_t previous = middleIndex.exchange(readIndex, std::memory_order_acq_rel);
    readIndex = static_cast<std::uint8_t>(previous & indexMask);
    return requestSlots[readIndex];
}

std::unique_ptr<ReverbTailKernel> ReverbTailHandover::publishKernel(std::unique_ptr<ReverbTailKernel> kernel) noexcept
{
    return std::unique_ptr<ReverbTailKernel>(readyKernel.exchange(kernel.release(), std::memory_order_acq_rel));
}

std::unique_ptr<ReverbTailKernel> ReverbTailHandover::takeKernel() noexcept
{
    // The cheap load keeps the common empty case free of a read-modify-write on a shared line.
    if (readyKernel.load(std::memory_order_relaxed) == nullptr)
        return nullptr;
    return std::unique_ptr<ReverbTailKernel>(readyKernel.exchange(nullptr, std::memory_order_acq_rel));
}

bool ReverbTailHandover::canRetire() const noexcept
{
    // The counters only grow, so their difference is the fill: 8 written and 0 read is full, 9 and
    // 2 leaves one slot. The acquire ensures the reader has finished with a slot before it is
    // overwritten.
    return retiredWritten.load(std::memory_order_relaxed) - retiredRead.load(std::memory_order_acquire) <
           retiredCapacity;
}

bool ReverbTailHandover::retire(std::unique_ptr<ReverbTailKernel>& kernel) noexcept
{
    if (!canRetire())
        return false;
    const std::uint64_t written = retiredWritten.load(std::memory_order_relaxed);
    retiredSlots[written % retiredCapacity] = kernel.release();
    // Stored after the slot is filled, so a reader that sees the new count also sees the pointer.
    retiredWritten.store(written + 1, std::memory_order_release);
    wake();
    return true;
}

std::unique_ptr<ReverbTailKernel> ReverbTailHandover::takeRetired() noexcept
{
    const std::uint64_t read = retiredRead.load(std::memory_order_relaxed);
    if (read == retiredWritten.load(std::memory_order_acquire))
        return nullptr;
    std::unique_ptr<ReverbTailKernel> kernel(retiredSlots[read % retiredCapacity]);
    retiredRead.store(read + 1, std::memory_order_release);
    return kernel;
}

void ReverbTailHandover::wake() noexcept
{
    if (!wakePending.exchange(true, std::memory_order_acq_rel))
        wakeUp.release();
}

void ReverbTailHandover::waitForWork() noexcept
{
    // The semaphore is taken before the flag is cleared; the other way round, a wake in between
    // could post it a second time.
    wakeUp.acquire();
    // Clearing by exchange makes everything posted before the wake that set the flag visible to
    // the work that follows; a post after this line sets the flag again and posts the semaphore.
    wakePending.exchange(false, std::memory_order_acq_rel);
}

} // namespace qv::orvela::audio
