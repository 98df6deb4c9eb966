#pragma once

#include "core/ports/IClock.h"

#include <functional>
#include <vector>

namespace qv::orvela::core
{

/** Posts a synchronizer's engine writes and keeps the ones the engine dropped (its command ring
    was full, e.g. while no audio runs or during a large room switch), posting them again on a
    clock's ticks until each is taken, so the engine always ends up where the model is. Each write
    reads the model's current value when it runs, so a retry never sends a stale one. It listens to
    the clock only while a write waits. Only the engine makes room in its ring, so an instance
    hands it a clock that rests while the host does not process (EngineWaitClock).
    Message thread only. */
class EngineCommandRetry : private IClock::Listener
{
public:
    /** Posts one value to the engine from the model's current state; false when it was dropped. */
    using Write = std::function<bool()>;

    /** Keeps the writes, in the order they are posted; clock must outlive this. Posts nothing. */
    EngineCommandRetry(IClock& clock, std::vector<Write> writes);
    /** Stops listening to the clock; dropped writes are given up. */
    ~EngineCommandRetry() override;

    EngineCommandRetry(const EngineCommandRetry&) = delete;
    EngineCommandRetry& operator=(const EngineCommandRetry&) = delete;

    /** Runs every write in order and keeps those that were dropped for the next ticks. */
    void postAll();

    /** True while at least one write waits for a tick. */
    bool isWaiting() const;

private:
    void onClockTick() override;
    void followClockWhileWaiting();

    IClock& clock;
    std::vector<Write> writes;
    std::vector<bool> dropped;
    bool listening = false;
};

} // namespace qv::orvela::core
