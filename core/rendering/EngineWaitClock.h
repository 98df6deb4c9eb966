#pragma once

#include "core/ports/IClock.h"
#include "core/ports/IEngineProgress.h"
#include "core/rendering/EngineRunTracker.h"

#include <cstdint>
#include <memory>
#include <set>

namespace qv::orvela::core
{

/** The clock of whatever waits for the audio engine to take something: a command its full ring
    refused, a clip load held back while a note sounds or a latch waits, a retired clip the engine
    may still read. Its listeners tick on a fast clock while the engine runs. Once the engine has
    not run for idleTicksBeforeRest fast ticks (a host that stopped processing), nothing they wait
    for can change until it runs again, so they tick on a slow watch clock instead; the first
    watch tick that finds the engine ran brings them back to the fast clock. Every tick, fast or
    slow, reaches the listeners, so whatever they post goes out on the first tick after a block.
    It follows neither clock while nobody listens, and a rest ends with the last listener.
    Use a plain clock for anything that waits for something other than the engine.
    Message thread only. */
class EngineWaitClock : public IClock, private IClock::Listener
{
public:
    /** Fast ticks without a processing call after which the listeners rest (about half a second). */
    static constexpr std::uint64_t idleTicksBeforeRest = 30;

    /** Takes the fast clock, the slow watch clock and the engine, which must outlive this. */
    EngineWaitClock(std::unique_ptr<IClock> clock, std::unique_ptr<IClock> watchClock, IEngineProgress& engine);
    /** Leaves the clock it follows, then destroys both. */
    ~EngineWaitClock() override;

    EngineWaitClock(const EngineWaitClock&) = delete;
    EngineWaitClock& operator=(const EngineWaitClock&) = delete;

    void addListener(IClock::Listener* listener) override;
    void removeListener(IClock::Listener* listener) override;

    /** True while the listeners tick on the watch clock. */
    bool isResting() const { return resting; }

private:
    void onClockTick() override;
    void followWhileListened();

    std::unique_ptr<IClock> clock;
    std::unique_ptr<IClock> watchClock;
    EngineRunTracker runs;
    std::set<IClock::Listener*> listeners;
    // The clock this follows now (clock, watchClock or none).
    IClock* followed = nullptr;
    std::uint64_t idleTicks = 0;
    bool resting = false;
};

} // namespace qv::orvela::core
