#include "platform/WatchClockAdapter.h"

#include <juce_events/juce_events.h>

namespace qv::orvela
{
/** The one timer of every watch: runs while any watch has a listener and ticks them all. */
class WatchClockAdapter::SharedTimer : private juce::Timer, public std::enable_shared_from_this<SharedTimer>
{
public:
    ~SharedTimer() override { stopTimer(); }

    void join(WatchClockAdapter* watch)
    {
        watches.insert(watch);
        if (!isTimerRunning())
            startTimer(intervalMs);
    }

    void leave(WatchClockAdapter* watch)
    {
        watches.erase(watch);
        if (watches.empty())
            stopTimer();
    }

    bool isTicking() const { return isTimerRunning(); }

    /** The timer of the process, made by the first watch and gone with the last. */
    static std::shared_ptr<SharedTimer> get()
    {
        static std::weak_ptr<SharedTimer> shared;
        auto timer = shared.lock();
        if (timer == nullptr)
        {
            timer = std::make_shared<SharedTimer>();
            shared = timer;
        }
        return timer;
    }

private:
    // A watch may wake a clock whose listeners make or drop watches: whoever left during this
    // round is skipped.
    void timerCallback() override
    {
        const auto keepAlive = shared_from_this(); // the last watch may go during the round
        const auto snapshot = watches;
        for (auto* watch : snapshot)
            if (watches.count(watch) != 0)
                watch->tick();
    }

    std::set<WatchClockAdapter*> watches;
};

WatchClockAdapter::WatchClockAdapter() : timer(SharedTimer::get()) {}

WatchClockAdapter::~WatchClockAdapter()
{
    timer->leave(this);
}

void WatchClockAdapter::addListener(core::IClock::Listener* listener)
{
    if (listener == nullptr)
        return;
    listeners.insert(listener);
    timer->join(this);
}

void WatchClockAdapter::removeListener(core::IClock::Listener* listener)
{
    listeners.erase(listener);
    if (listeners.empty())
        timer->leave(this);
}

bool WatchClockAdapter::isTicking() const
{
    return timer->isTicking();
}

// Walks a copy, as every clock does.
void WatchClockAdapter::tick()
{
    const auto snapshot = listeners;
    for (auto* listener : snapshot)
        if (listeners.count(listener) != 0)
            listener->onClockTick();
}
} // namespace qv::orvela
