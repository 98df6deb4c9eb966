#pragma once

#include "core/ports/IClock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

namespace qv::orvela::core
{

/** A clock that ticks only while there is something to animate, for presenters that poll what
    the audio thread plays. It passes on the ticks of a fast clock while it is awake and leaves
    that clock alone while asleep, so an idle editor spends nothing on it.

    It wakes on a cue (a tick of the cue clock: a key press, a click on play, anything that may
    start a sound on a later audio block) and then stays awake for a grace of ticks, long enough
    for the engine to take the command; it also wakes when a tick of the watch clock, which it
    follows only while asleep, finds something going on (a sound started by a note from outside,
    which nothing on this thread announces). Without a change count that look is the activity
    test; with one, it is only whether the count moved since the clock last looked, which is
    cheap enough for a slow watch and still catches a sound that began and ended between two
    looks. Once awake it stays awake while the activity test holds or the count moves; the first
    tick on which neither does and no grace is left is still passed on, so the listeners show the
    silence, and then it sleeps.

    The activity test is read before each tick is passed on: listeners never see a state newer
    than the one the decision was made on, so nothing is left showing a sound that has ended.
    Listeners are called in ascending pointer order, as with every clock. Message thread only. */
class ActivityClock : public IClock
{
public:
    /** Reports whether anything this clock's listeners show is going on now. */
    using ActivityTest = std::function<bool()>;
    /** Reads a count that moves whenever what the activity test looks at may have changed (the
        engine's note starts and sound ends); it may wrap. */
    using ChangeCount = std::function<std::uint64_t()>;

    /** Ticks on tickClock while awake; cueClock, watchClock and changeCount may be null. Starts
        asleep, unless isActive holds when the first listener comes. Takes no grace on its own. */
    ActivityClock(std::unique_ptr<IClock> tickClock, ActivityTest isActive, std::unique_ptr<IClock> cueClock = nullptr,
                  std::unique_ptr<IClock> watchClock = nullptr, int graceTicks = defaultGraceTicks,
                  ChangeCount changeCount = nullptr);
    /** Leaves every clock it follows, then destroys them. */
    ~ActivityClock() override;

    ActivityClock(const ActivityClock&) = delete;
    ActivityClock& operator=(const ActivityClock&) = delete;

    /** About 320 ms of 16 ms ticks: more than a host block and the engine's command delay. */
    static constexpr int defaultGraceTicks = 20;

    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;

    /** Wakes for at least the grace of ticks (as a tick of the cue clock does). */
    void wake();

    /** True while the fast clock's ticks are passed on. */
    bool isAwake() const { return awake; }

private:
    /** Routes one followed clock's ticks to a member function. */
    class Follower : public IClock::Listener
    {
    public:
        Follower(ActivityClock& owner, void (ActivityClock::*onTick)()) : owner(owner), onTick(onTick) {}
        void onClockTick() override { (owner.*onTick)(); }

    private:
        ActivityClock& owner;
        void (ActivityClock::*onTick)();
    };

    /** One followed clock and whether this clock is registered on it. */
    struct Followed
    {
        std::unique_ptr<IClock> clock;
        Follower follower;
        bool registered = false;

        void follow(bool wanted);
    };

    void tick();
    void cue();
    void watch();
    void followWhatIsNeeded();
    bool changedSinceLastLook();

    ActivityTest isActive;
    ChangeCount changeCount;
    std::uint64_t seenChanges = 0;
    int graceTicks;
    Followed ticks;
    Followed cues;
    Followed watches;
    std::set<Listener*> listeners;
    bool awake = false;
    int graceLeft = 0;
};

} // namespace qv::orvela::core
