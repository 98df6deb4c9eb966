#include "core/rendering/EngineWaitClock.h"

#include "fakes/CountingClockListener.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeEngineProgress.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using qv::orvela::test::FakeClock;
using qv::orvela::test::FakeEngineProgress;

constexpr int ticksBeforeRest = static_cast<int>(qv::orvela::core::EngineWaitClock::idleTicksBeforeRest);

class EngineWaitClock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto ownedFast = std::make_unique<FakeClock>();
        fast = ownedFast.get();
        auto ownedWatch = std::make_unique<FakeClock>();
        watch = ownedWatch.get();
        clock =
            std::make_unique<qv::orvela::core::EngineWaitClock>(std::move(ownedFast), std::move(ownedWatch), engine);
    }

    // True when the wait clock follows exactly the given clock (null: neither).
    bool followsOnly(const FakeClock* which) const
    {
        return fast->getListenerCount() == (which == fast ? 1u : 0u) &&
               watch->getListenerCount() == (which == watch ? 1u : 0u);
    }

    // Brings the clock to rest: a whole idle stretch of fast ticks without a block.
    void stopTheEngineUntilRest() { fast->tick(ticksBeforeRest); }

    FakeEngineProgress engine;
    FakeClock* fast = nullptr;
    FakeClock* watch = nullptr;
    std::unique_ptr<qv::orvela::core::EngineWaitClock> clock;
    qv::orvela::test::CountingClockListener listener;
};

TEST_F(EngineWaitClock, FollowsTheFastClockWhileListenedToAndARunningEngineKeepsItThere)
{
    EXPECT_TRUE(followsOnly(nullptr)) << "nobody listens: no clock wakes the thread";
    clock->addListener(&listener);
    ASSERT_TRUE(followsOnly(fast));

    for (int tick = 0; tick < 3 * ticksBeforeRest; ++tick)
    {
        if (tick % 2 == 0)
            ++engine.processCount; // a block every other tick, as a host with large blocks
        else
            engine.processing = !engine.processing; // or one still under way
        fast->tick();
    }
    EXPECT_TRUE(followsOnly(fast));
    EXPECT_EQ(listener.ticks, 3 * ticksBeforeRest);

    clock->removeListener(&listener);
    EXPECT_TRUE(followsOnly(nullptr));
}

TEST_F(EngineWaitClock, AStoppedEngineMovesItsListenersToTheWatchWhereTheyStillTick)
{
    clock->addListener(&listener);
    fast->tick(ticksBeforeRest - 1);
    EXPECT_TRUE(followsOnly(fast)) << "a host's pause between blocks is no stop";
    fast->tick();
    EXPECT_TRUE(clock->isResting());
    EXPECT_TRUE(followsOnly(watch));
    EXPECT_EQ(listener.ticks, ticksBeforeRest) << "the tick that starts the rest still reaches the listeners";

    watch->tick(10);
    EXPECT_EQ(listener.ticks, ticksBeforeRest + 10) << "resting listeners keep looking, only less often";
    EXPECT_TRUE(followsOnly(watch));
}

TEST_F(EngineWaitClock, TheFirstWatchTickThatFindsTheEngineRanEndsTheRest)
{
    struct Case
    {
        const char* what;
        int blocks;
        bool processingNow;
        bool resting;
    };
    const Case cases[] = {
        {"no block came", 0, false, true},
        {"a block came and went", 1, false, false},
        {"a block is under way", 0, true, false},
        {"many blocks came", 7, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        clock->addListener(&listener);
        stopTheEngineUntilRest();
        ASSERT_TRUE(followsOnly(watch));
        listener.ticks = 0;

        engine.processCount += static_cast<std::uint64_t>(c.blocks);
        engine.processing = c.processingNow;
        watch->tick();
        EXPECT_EQ(listener.ticks, 1) << "the listeners act on the very tick that saw the engine move";
        EXPECT_EQ(clock->isResting(), c.resting);
        EXPECT_TRUE(followsOnly(c.resting ? watch : fast));

        // Back on the fast clock, a new stop needs a whole idle stretch again.
        engine.processing = false;
        if (!c.resting)
        {
            fast->tick(ticksBeforeRest - 1);
            EXPECT_TRUE(followsOnly(fast));
        }
        clock->removeListener(&listener);
    }
}

TEST_F(EngineWaitClock, ARestEndsWithTheLastListenerAndABlockBetweenWaitsIsNotMissed)
{
    clock->addListener(&listener);
    stopTheEngineUntilRest();
    clock->removeListener(&listener);
    EXPECT_FALSE(clock->isResting());
    EXPECT_TRUE(followsOnly(nullptr));

    // The next wait starts on the fast clock; a block that came while nobody waited counts as a
    // run on its first tick, so it is not part of an idle stretch.
    ++engine.processCount;
    clock->addListener(&listener);
    EXPECT_TRUE(followsOnly(fast));
    fast->tick(ticksBeforeRest);
    EXPECT_TRUE(followsOnly(fast));
    fast->tick();
    EXPECT_TRUE(followsOnly(watch));
}

} // namespace
