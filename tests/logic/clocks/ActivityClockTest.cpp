#include "logic/clocks/ActivityClock.h"

#include "tests/fakes/CountingClockListener.h"
#include "tests/fakes/FakeClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace
{
using Clock = qv::orvela::core::ActivityClock;
using qv::orvela::test::FakeClock;

using Counter = qv::orvela::test::CountingClockListener;

/** An activity clock over fake tick, cue and watch clocks, with a grace of three ticks and an
    activity the test switches. */
class ActivityClock : public ::testing::Test
{
protected:
    ActivityClock()
    {
        auto ownedTicks = std::make_unique<FakeClock>(&ticksDestroyed);
        auto ownedCues = std::make_unique<FakeClock>(&cuesDestroyed);
        auto ownedWatch = std::make_unique<FakeClock>(&watchDestroyed);
        ticks = ownedTicks.get();
        cues = ownedCues.get();
        watch = ownedWatch.get();
        clock = std::make_unique<Clock>(
            std::move(ownedTicks), [this] { return active; }, std::move(ownedCues), std::move(ownedWatch), grace);
    }

    /** True when the fast clock would run (someone listens to it). */
    bool ticking() const { return ticks->getListenerCount() != 0; }
    bool watching() const { return watch->getListenerCount() != 0; }

    static constexpr int grace = 3;
    bool active = false;
    bool ticksDestroyed = false, cuesDestroyed = false, watchDestroyed = false;
    FakeClock* ticks = nullptr;
    FakeClock* cues = nullptr;
    FakeClock* watch = nullptr;
    std::unique_ptr<Clock> clock;
    Counter listener;
};

TEST_F(ActivityClock, WithoutListenersItFollowsNoClockAtAll)
{
    EXPECT_FALSE(ticking());
    EXPECT_EQ(cues->getListenerCount(), 0u);
    EXPECT_FALSE(watching());

    clock->addListener(&listener);
    EXPECT_FALSE(ticking()) << "nothing going on: it rests";
    EXPECT_EQ(cues->getListenerCount(), 1u);
    EXPECT_TRUE(watching());

    clock->removeListener(&listener);
    EXPECT_FALSE(ticking());
    EXPECT_EQ(cues->getListenerCount(), 0u);
    EXPECT_FALSE(watching());
}

TEST_F(ActivityClock, ACueWakesItForTheGraceAndThenItRestsAgain)
{
    clock->addListener(&listener);
    cues->tick();
    EXPECT_TRUE(clock->isAwake());
    EXPECT_TRUE(ticking());
    EXPECT_FALSE(watching()) << "the watch rests while the fast clock runs";

    // Nothing started: the grace runs out, one more tick is passed on, and it rests.
    ticks->tick(grace + 1);
    EXPECT_EQ(listener.ticks, grace + 1);
    EXPECT_FALSE(ticking());
    EXPECT_TRUE(watching());
    ticks->tick(5);
    EXPECT_EQ(listener.ticks, grace + 1);
}

TEST_F(ActivityClock, ItTicksWhileActiveAndPassesOnTheTickThatShowsTheEnd)
{
    clock->addListener(&listener);
    cues->tick();
    ticks->tick(); // the engine has not started yet
    active = true;
    ticks->tick(50); // a long sound: the grace no longer counts
    EXPECT_TRUE(ticking());
    EXPECT_EQ(listener.ticks, 51);

    active = false;
    ticks->tick();
    EXPECT_EQ(listener.ticks, 52) << "the tick that finds the sound gone still reaches the listeners";
    EXPECT_FALSE(ticking());
}

TEST_F(ActivityClock, ASoundEndingDuringATickKeepsItAwakeForOneMore)
{
    clock->addListener(&listener);
    active = true;
    watch->tick();
    ASSERT_TRUE(ticking());
    // The listener reads the state after the clock decided: the sound ends in between.
    listener.action = [this] { active = false; };
    ticks->tick();
    EXPECT_TRUE(ticking()) << "the listener may have shown the end already or not: one more tick";
    listener.action = nullptr;
    ticks->tick();
    EXPECT_FALSE(ticking());
}

TEST_F(ActivityClock, TheWatchWakesItOnlyForSomethingGoingOn)
{
    clock->addListener(&listener);
    watch->tick(10);
    EXPECT_FALSE(ticking()) << "a watch tick over silence changes nothing";
    EXPECT_EQ(listener.ticks, 0);

    active = true; // a sound started from outside, announced by nobody
    watch->tick();
    EXPECT_TRUE(ticking());
    EXPECT_FALSE(watching());
}

TEST_F(ActivityClock, AFirstListenerWhileSomethingGoesOnStartsAwake)
{
    active = true;
    clock->addListener(&listener);
    EXPECT_TRUE(ticking());
    ticks->tick();
    EXPECT_EQ(listener.ticks, 1);
}

TEST_F(ActivityClock, SharedListenersTickTogetherAndTheLastOneLeavingStopsEverything)
{
    Counter second;
    clock->addListener(&listener);
    clock->addListener(&second);
    clock->wake();
    ticks->tick();
    EXPECT_EQ(listener.ticks, 1);
    EXPECT_EQ(second.ticks, 1);

    // A listener leaving from inside a tick: that tick ends, the other goes on.
    listener.action = [this] { clock->removeListener(&listener); };
    ticks->tick();
    EXPECT_TRUE(ticking());
    clock->removeListener(&second);
    EXPECT_FALSE(ticking());
    EXPECT_FALSE(clock->isAwake());
}

TEST_F(ActivityClock, DestructionLeavesAndDestroysEveryClock)
{
    clock->addListener(&listener);
    clock->wake();
    clock.reset(); // still listened to and awake

    EXPECT_TRUE(ticksDestroyed);
    EXPECT_TRUE(cuesDestroyed);
    EXPECT_TRUE(watchDestroyed);
}

TEST_F(ActivityClock, WorksWithoutCueOrWatch)
{
    auto owned = std::make_unique<FakeClock>();
    auto* bare = owned.get();
    Clock plain(std::move(owned), [this] { return active; });
    plain.addListener(&listener);
    EXPECT_EQ(bare->getListenerCount(), 0u);
    plain.wake();
    bare->tick(Clock::defaultGraceTicks + 1);
    EXPECT_EQ(bare->getListenerCount(), 0u);
    EXPECT_EQ(listener.ticks, Clock::defaultGraceTicks + 1);
    plain.removeListener(&listener);
}
} // namespace

namespace
{
/** The same clock with a change count beside the activity, as the engine's note counter gives:
    the watch looks at the count only. */
class ActivityClockWithChangeCount : public ActivityClock
{
protected:
    ActivityClockWithChangeCount()
    {
        auto ownedTicks = std::make_unique<FakeClock>();
        auto ownedWatch = std::make_unique<FakeClock>();
        ticks = ownedTicks.get();
        watch = ownedWatch.get();
        clock = std::make_unique<Clock>(
            std::move(ownedTicks), [this] { return active; }, nullptr, std::move(ownedWatch), grace,
            [this]
            {
                ++countReads;
                return changes;
            });
    }

    std::uint64_t changes = 0;
    int countReads = 0;
};

TEST_F(ActivityClockWithChangeCount, TheWatchWakesItOnlyWhenTheCountMoved)
{
    changes = 7; // what happened before anyone listened
    clock->addListener(&listener);
    watch->tick(10);
    EXPECT_FALSE(ticking()) << "an old count is no news";

    active = true; // a sound the count has not announced yet is left to the count
    watch->tick();
    EXPECT_FALSE(ticking());

    ++changes;
    watch->tick();
    EXPECT_TRUE(ticking());
    EXPECT_FALSE(watching());
    ticks->tick(20);
    EXPECT_TRUE(ticking()) << "awake for as long as the sound goes on";

    // It ends: one tick shows the end, and a watch after that finds nothing new.
    active = false;
    ++changes;
    ticks->tick();
    EXPECT_TRUE(ticking()) << "the end moved the count: one more look";
    ticks->tick();
    EXPECT_FALSE(ticking());
    const int readsWhileAwake = countReads;
    watch->tick(5);
    EXPECT_FALSE(ticking()) << "the end it already showed does not wake it again";
    EXPECT_EQ(countReads, readsWhileAwake + 5) << "one read per look";
}

TEST_F(ActivityClockWithChangeCount, ASoundThatBeganAndEndedBetweenTwoLooksStillGetsItsTicks)
{
    clock->addListener(&listener);
    changes += 2; // began and ended: nothing is active by the time the watch looks
    watch->tick();
    ASSERT_TRUE(ticking());
    ticks->tick(grace + 1);
    EXPECT_EQ(listener.ticks, grace + 1) << "the grace's ticks, for the listeners to show what they missed";
    EXPECT_FALSE(ticking());

    // The same between two ticks of an awake clock: it stays for one more, with its grace intact.
    clock->wake();
    ticks->tick();
    changes += 2;
    ticks->tick();
    ticks->tick();
    EXPECT_TRUE(ticking());
    ticks->tick(grace - 1);
    EXPECT_FALSE(ticking());
}
} // namespace
