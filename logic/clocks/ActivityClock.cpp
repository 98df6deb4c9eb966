#include "logic/clocks/ActivityClock.h"

#include <utility>

namespace qv::orvela::core
{

void ActivityClock::Followed::follow(bool wanted)
{
    if (clock == nullptr || wanted == registered)
        return;
    registered = wanted;
    if (wanted)
        clock->addListener(&follower);
    else
        clock->removeListener(&follower);
}

ActivityClock::ActivityClock(std::unique_ptr<IClock> tickClock, ActivityTest activityTest,
                             std::unique_ptr<IClock> cueClock, std::unique_ptr<IClock> watchClock, int grace,
                             ChangeCount changes)
    : isActive(std::move(activityTest)),
      changeCount(std::move(changes)),
      graceTicks(grace < 0 ? 0 : grace),
      ticks{std::move(tickClock), Follower(*this, &ActivityClock::tick)},
      cues{std::move(cueClock), Follower(*this, &ActivityClock::cue)},
      watches{std::move(watchClock), Follower(*this, &ActivityClock::watch)}
{
}

ActivityClock::~ActivityClock()
{
    ticks.follow(false);
    cues.follow(false);
    watches.follow(false);
}

void ActivityClock::addListener(Listener* listener)
{
    if (listener == nullptr)
        return;
    const bool first = listeners.empty();
    listeners.insert(listener);
    if (first)
    {
        changedSinceLastLook(); // what happened before anyone listened is not news
        awake = isActive();
    }
    followWhatIsNeeded();
}

void ActivityClock::removeListener(Listener* listener)
{
    listeners.erase(listener);
    if (listeners.empty())
    {
        awake = false;
        graceLeft = 0;
    }
    followWhatIsNeeded();
}

void ActivityClock::wake()
{
    awake = true;
    graceLeft = graceTicks;
    followWhatIsNeeded();
}

// The test runs before the listeners: whatever they read afterwards is at least as new as what
// the decision rests on, so a sound that ends during this tick keeps the clock awake for one
// more tick, in which the listeners see it gone. The count is read before the test for the same
// reason: a change the test may have missed moves it, and the next tick looks again.
void ActivityClock::tick()
{
    const bool changed = changedSinceLastLook();
    const bool active = isActive();
    const auto snapshot = listeners;
    for (auto* listener : snapshot)
        if (listeners.count(listener) != 0)
            listener->onClockTick();

    if (active)
        graceLeft = 0; // whatever was cued has started; from now on the activity alone counts
    else if (changed)
    {
        // Something began or ended since the last tick: one more look, the grace untouched.
    }
    else if (graceLeft > 0)
        --graceLeft;
    else
        awake = false;
    followWhatIsNeeded();
}

void ActivityClock::cue()
{
    wake();
}

void ActivityClock::watch()
{
    if (changeCount ? changedSinceLastLook() : isActive())
        wake();
}

bool ActivityClock::changedSinceLastLook()
{
    if (!changeCount)
        return false;
    const std::uint64_t now = changeCount();
    const bool changed = now != seenChanges;
    seenChanges = now;
    return changed;
}

void ActivityClock::followWhatIsNeeded()
{
    const bool listened = !listeners.empty();
    ticks.follow(listened && awake);
    cues.follow(listened);
    watches.follow(listened && !awake);
}

} // namespace qv::orvela::core
