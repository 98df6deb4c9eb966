#include "core/rendering/ClipRetirement.h"

#include "core/model/AudioClip.h"
#include "core/rendering/EngineWaitClock.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeReleasedClipSource.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using qv::orvela::core::AudioClip;
using qv::orvela::test::FakeClock;
using qv::orvela::test::FakeReleasedClipSource;

std::shared_ptr<const AudioClip> twoFrameClip()
{
    return qv::orvela::core::makeSharedClip(AudioClip({{0.25f, -0.25f}}, 48000.0));
}

// A retirement as an instance builds it: on a clock that rests on the watch while the engine
// stands still.
class ClipRetirement : public ::testing::Test
{
protected:
    ClipRetirement()
    {
        source.processCount = 7; // an engine that has run before the retirement was built
        auto ownedClock = std::make_unique<FakeClock>(&clockDestroyed);
        clock = ownedClock.get();
        auto ownedWatch = std::make_unique<FakeClock>(&watchDestroyed);
        watch = ownedWatch.get();
        retirement = std::make_unique<qv::orvela::core::ClipRetirement>(
            std::make_unique<qv::orvela::core::EngineWaitClock>(std::move(ownedClock), std::move(ownedWatch), source),
            source);
    }

    // Retires a new clip and returns a watch on it; the retirement holds the only reference.
    std::weak_ptr<const AudioClip> retireNewClip()
    {
        auto clip = twoFrameClip();
        retirement->retire(clip);
        return clip;
    }

    // One tick during which the engine ran.
    void tickWhileRunning()
    {
        ++source.processCount;
        clock->tick();
    }

    // Whether the retirement follows only the given clock of its two, or neither (nullptr).
    bool followsOnly(const FakeClock* followed) const
    {
        return clock->getListenerCount() == (followed == clock ? 1u : 0u) &&
               watch->getListenerCount() == (followed == watch ? 1u : 0u);
    }

    FakeReleasedClipSource source;
    bool clockDestroyed = false;
    bool watchDestroyed = false;
    FakeClock* clock = nullptr;
    FakeClock* watch = nullptr;
    std::unique_ptr<qv::orvela::core::ClipRetirement> retirement;
};

TEST_F(ClipRetirement, ClipLivesUntilTheEngineReportsItReleased)
{
    retirement->retire(nullptr);
    const auto watched = retireNewClip();
    const auto other = retireNewClip();
    for (int i = 0; i < 100; ++i)
        tickWhileRunning();
    ASSERT_FALSE(watched.expired());

    source.release(watched.lock().get());
    tickWhileRunning();
    EXPECT_TRUE(watched.expired());
    EXPECT_FALSE(other.expired());
}

TEST_F(ClipRetirement, EachReportReleasesOneRetirement)
{
    auto clip = twoFrameClip();
    const std::weak_ptr<const AudioClip> twice = clip;
    retirement->retire(clip);
    retirement->retire(clip);
    clip.reset();
    const auto once = retireNewClip();
    const auto* const oncePointer = once.lock().get();

    source.release(twice.lock().get());
    tickWhileRunning();
    EXPECT_FALSE(twice.expired()) << "one report released both retirements";

    // The second report of a clip retired once, and a pointer never retired, touch nothing else.
    source.release(oncePointer);
    source.release(oncePointer);
    source.release(reinterpret_cast<const AudioClip*>(&source));
    tickWhileRunning();
    EXPECT_TRUE(once.expired());
    EXPECT_FALSE(twice.expired());

    source.release(twice.lock().get());
    tickWhileRunning();
    EXPECT_TRUE(twice.expired());
}

TEST_F(ClipRetirement, StoppedEngineFreesEverythingOnTheThirtiethIdleTick)
{
    const auto first = retireNewClip();
    const auto second = retireNewClip();
    clock->tick(29);
    ASSERT_FALSE(first.expired());
    clock->tick();
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.expired());

    // The idle count starts again from zero.
    const auto later = retireNewClip();
    clock->tick(29);
    EXPECT_FALSE(later.expired());
    clock->tick();
    EXPECT_TRUE(later.expired());
}

TEST_F(ClipRetirement, ActivityRestartsTheIdleCount)
{
    const auto watched = retireNewClip();
    clock->tick(20);
    tickWhileRunning();
    clock->tick(20);
    source.processing = true; // inside a processing call at the moment of the tick
    clock->tick();
    source.processing = false;
    clock->tick(29);
    EXPECT_FALSE(watched.expired());
    clock->tick();
    EXPECT_TRUE(watched.expired());
}

TEST_F(ClipRetirement, CommandsStillWaitingForTheEngineKeepClipsAlive)
{
    // The engine stopped with a command queued that may name the clip: freeing it now would
    // leave the engine reading freed memory when it runs again.
    const auto watched = retireNewClip();
    source.pendingCommands = true;
    clock->tick(300);
    watch->tick(300);
    EXPECT_FALSE(watched.expired());

    source.pendingCommands = false;
    watch->tick(); // (resting while the commands waited)
    clock->tick();
    EXPECT_TRUE(watched.expired());
}

// A host that stops processing leaves the commands waiting for good: ticking every 16 ms would
// change nothing until it processes again, so the retirement rests on the slow watch clock.
TEST_F(ClipRetirement, RestsOnTheWatchClockWhileTheStoppedEngineHoldsCommands)
{
    const auto watched = retireNewClip();
    source.pendingCommands = true;
    clock->tick(29);
    EXPECT_TRUE(followsOnly(clock)) << "still counting idle ticks";
    clock->tick();
    EXPECT_TRUE(followsOnly(watch));

    watch->tick(100);
    const auto later = retireNewClip();
    EXPECT_TRUE(followsOnly(watch)) << "a retirement while resting changes nothing of the engine";
    EXPECT_FALSE(watched.expired());
    EXPECT_FALSE(later.expired());

    // The host processes a block: the engine takes the commands and lets the first clip go.
    ++source.processCount;
    source.pendingCommands = false;
    source.release(watched.lock().get());
    watch->tick();
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(followsOnly(clock));
    // The block was activity: the stopped engine needs thirty idle ticks again before the rest is
    // released.
    clock->tick(29);
    EXPECT_FALSE(later.expired());
    clock->tick();
    EXPECT_TRUE(later.expired());
    EXPECT_TRUE(followsOnly(nullptr));
}

TEST_F(ClipRetirement, ARestEndsOnlyWhenTheEngineRunsOrItsCommandsAreGone)
{
    enum class After
    {
        resting,  // still on the watch clock
        watching, // back on the own clock, counting idle ticks afresh
        released, // nothing waits any more on an engine idle for long: released at once
    };
    struct Case
    {
        const char* what;
        bool engineRuns;
        bool commandsGo;
        After after; // the watch tick that finds this
    };
    const Case cases[] = {
        {"nothing changes", false, false, After::resting},
        {"the engine runs a block, commands still waiting", true, false, After::watching},
        {"the engine runs a block and takes the commands", true, true, After::watching},
        {"the commands are gone without a block", false, true, After::released},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto watched = retireNewClip();
        source.pendingCommands = true;
        clock->tick(30);
        ASSERT_TRUE(followsOnly(watch));

        source.processCount += c.engineRuns ? 1 : 0;
        source.processing = false;
        source.pendingCommands = !c.commandsGo;
        watch->tick();
        EXPECT_EQ(watched.expired(), c.after == After::released);
        EXPECT_TRUE(followsOnly(c.after == After::resting ? watch : c.after == After::watching ? clock : nullptr));

        // Let go of whatever waited: a rest ends in the release on the next watch tick; an engine
        // that ran needs thirty idle ticks of its own clock again.
        source.pendingCommands = false;
        watch->tick();
        int ticks = 0;
        while (!watched.expired() && ticks < 100)
        {
            clock->tick();
            ++ticks;
        }
        EXPECT_EQ(ticks, c.after == After::watching ? 30 : 0);
        EXPECT_TRUE(watched.expired());
        ASSERT_TRUE(followsOnly(nullptr));
    }
}

TEST_F(ClipRetirement, FollowsItsClockOnlyWhileItHoldsClips)
{
    EXPECT_EQ(clock->getListenerCount(), 0u) << "nothing retired, nothing to watch";
    retirement->retire(nullptr);
    EXPECT_EQ(clock->getListenerCount(), 0u);

    const auto watched = retireNewClip();
    EXPECT_EQ(clock->getListenerCount(), 1u);
    source.release(watched.lock().get());
    tickWhileRunning();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(clock->getListenerCount(), 0u);

    // Time with nothing held does not count as idle time: a stopped engine still needs thirty
    // ticks of watching after the next retirement, and an engine that ran while nobody watched
    // counts as active.
    clock->tick(50);
    ++source.processCount;
    const auto later = retireNewClip();
    clock->tick(30);
    EXPECT_FALSE(later.expired());
    clock->tick();
    EXPECT_TRUE(later.expired());
    EXPECT_EQ(clock->getListenerCount(), 0u);
}

TEST_F(ClipRetirement, DestructionUnregistersFreesClipsAndDestroysTheClocks)
{
    const auto watched = retireNewClip();
    ASSERT_EQ(clock->getListenerCount(), 1u);
    retirement.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(clockDestroyed);
    EXPECT_TRUE(watchDestroyed);
}

TEST_F(ClipRetirement, DestructionWhileRestingFreesTheClips)
{
    const auto watched = retireNewClip();
    source.pendingCommands = true;
    clock->tick(30);
    ASSERT_TRUE(followsOnly(watch));
    retirement.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(watchDestroyed);
}

} // namespace
