/*
 * Runs a list of writes and repeats on clock ticks those that returned false, until each has
 * returned true. The flags in dropped match writes by index, and the clock is listened to only
 * while one of them is set.
 */
#include "logic/synchronizers/EngineCommandRetry.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace qv::orvela::core
{

EngineCommandRetry::EngineCommandRetry(IClock& clock, std::vector<Write> writes)
    : clock(clock),
      writes(std::move(writes)),
      dropped(this->writes.size(), false)
{
}

EngineCommandRetry::~EngineCommandRetry()
{
    if (listening)
        clock.removeListener(this);
}

void EngineCommandRetry::postAll()
{
    // Writes returning true, false, true leave only index 1 for the next tick.
    for (std::size_t i = 0; i < writes.size(); ++i)
        dropped[i] = !writes[i]();
    followClockWhileWaiting();
}

bool EngineCommandRetry::isWaiting() const
{
    return std::find(dropped.begin(), dropped.end(), true) != dropped.end();
}

void EngineCommandRetry::onClockTick()
{
    // Only what was dropped goes again: a write the engine took needs no second command.
    for (std::size_t i = 0; i < writes.size(); ++i)
        if (dropped[i])
            dropped[i] = !writes[i]();
    followClockWhileWaiting();
}

// The listening flag records the registration, so a second postAll while waiting doesn't register
// twice.
void EngineCommandRetry::followClockWhileWaiting()
{
    const bool waiting = isWaiting();
    if (waiting && !listening)
        clock.addListener(this);
    else if (!waiting && listening)
        clock.removeListener(this);
    listening = waiting;
}

} // namespace qv::orvela::core
