#pragma once

#include "core/ports/ICancellation.h"

#include <atomic>

namespace qv::orvela::core
{

/** The stop request of one piece of background work: its owner cancels from any thread, and the
    work sees it at its next check. Once cancelled it stays so; make a new flag for new work. */
class CancellationFlag : public ICancellation
{
public:
    /** Asks the work to stop. Any thread. */
    void cancel() noexcept { cancelled.store(true, std::memory_order_release); }

    bool isCancelled() const override { return cancelled.load(std::memory_order_acquire); }

private:
    std::atomic<bool> cancelled{false};
};

} // namespace qv::orvela::core
