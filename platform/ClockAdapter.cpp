#include "platform/ClockAdapter.h"

namespace qv::orvela
{

ClockAdapter::ClockAdapter(int tickInterval) : tickIntervalMs(tickInterval) {}

ClockAdapter::~ClockAdapter()
{
    stopTimer();
}

void ClockAdapter::addListener(core::IClock::Listener* listener)
{
    if (listener == nullptr)
        return;
    listeners.insert(listener);
    if (!isTimerRunning())
        startTimer(tickIntervalMs);
}

// Stopping inside a tick is safe: the framework finishes the callback and schedules no more.
void ClockAdapter::removeListener(core::IClock::Listener* listener)
{
    listeners.erase(listener);
    if (listeners.empty())
        stopTimer();
}

bool ClockAdapter::isTicking() const
{
    return isTimerRunning();
}

// Walks a copy so that listeners may add or remove listeners (themselves included) from inside
// their tick; whoever was removed by an earlier callback of this tick is skipped, and whoever was
// added is first called on the next tick.
void ClockAdapter::timerCallback()
{
    const auto snapshot = listeners;
    for (auto* listener : snapshot)
        if (listeners.count(listener) != 0)
            listener->onClockTick();
}

} // namespace qv::orvela
