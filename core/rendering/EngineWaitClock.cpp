#include "core/rendering/EngineWaitClock.h"

#include <cassert>
#include <utility>

namespace qv::orvela::core
{

EngineWaitClock::EngineWaitClock(std::unique_ptr<IClock> clockToOwn, std::unique_ptr<IClock> watchClockToOwn,
                                 IEngineProgress& engine)
    : clock(std::move(clockToOwn)),
      watchClock(std::move(watchClockToOwn)),
      runs(engine)
{
    assert(clock != nullptr && watchClock != nullptr);
}

EngineWaitClock::~EngineWaitClock()
{
    if (followed != nullptr)
        followed->removeListener(this);
}

void EngineWaitClock::addListener(IClock::Listener* listener)
{
    if (listener == nullptr)
        return;
    listeners.insert(listener);
    followWhileListened();
}

void EngineWaitClock::removeListener(IClock::Listener* listener)
{
    listeners.erase(listener);
    followWhileListened();
}

void EngineWaitClock::onClockTick()
{
    // The engine is looked at before the listeners run, so on the tick that starts a rest they
    // still see the engine as it was on the fast clock, and whoever can finish on that tick does.
    if (runs.ranSinceLastLook())
    {
        idleTicks = 0;
        resting = false;
    }
    else if (!resting && ++idleTicks >= idleTicksBeforeRest)
        resting = true;

    // Walks a copy, as every clock does.
    const auto snapshot = listeners;
    for (auto* listener : snapshot)
        if (listeners.count(listener) != 0)
            listener->onClockTick();
    followWhileListened();
}

// With nobody listening the idle count starts again from zero and a rest ends; the process count
// is kept, so an engine that ran in between shows up as a run on the first tick.
void EngineWaitClock::followWhileListened()
{
    if (listeners.empty())
    {
        idleTicks = 0;
        resting = false;
    }
    IClock* const wanted = listeners.empty() ? nullptr : resting ? watchClock.get() : clock.get();
    if (wanted == followed)
        return;
    if (followed != nullptr)
        followed->removeListener(this);
    followed = wanted;
    if (followed != nullptr)
        followed->addListener(this);
}

} // namespace qv::orvela::core
