#include "core/rooms/loading/BackgroundClipLoader.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/ScriptedWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using qv::orvela::core::AudioClip;
using qv::orvela::core::BackgroundClipLoader;
using qv::orvela::core::Gesture;
using qv::orvela::core::GestureRenderStates;
using qv::orvela::core::ICancellation;
using qv::orvela::test::FakeClock;
using qv::orvela::test::ScriptedWorker;
using qv::orvela::test::ThreadWorker;

std::shared_ptr<const AudioClip> clipOf(float mark)
{
    return std::make_shared<const AudioClip>(std::vector<std::vector<float>>{{mark}}, 48000.0);
}

// Owners are only compared by address.
const int ownerStorage[2] = {};
const void* const ownerA = &ownerStorage[0];
const void* const ownerB = &ownerStorage[1];

// Gestures too: the render states never dereference them.
const Gesture* const bee = reinterpret_cast<const Gesture*>(&ownerStorage[0]);
const Gesture* const wasp = reinterpret_cast<const Gesture*>(&ownerStorage[1]);

// A loader over a worker the test runs by hand and a clock it ticks by hand; completions log
// the mark of the clip they got (0 for none).
struct ScriptedLoader
{
    explicit ScriptedLoader(GestureRenderStates* states = nullptr)
    {
        auto ownedWorker = std::make_unique<ScriptedWorker>();
        ownedWorker->holdJobs = true;
        worker = ownedWorker.get();
        auto ownedClock = std::make_unique<FakeClock>();
        clock = ownedClock.get();
        loader = std::make_unique<BackgroundClipLoader>(std::move(ownedClock), std::move(ownedWorker), states);
    }

    void load(const void* owner, float mark, const Gesture* waitingGesture = nullptr)
    {
        loader->load(
            owner,
            [this, mark](const ICancellation& cancelled)
            {
                workRan.push_back(mark);
                return cancelled.isCancelled() ? nullptr : clipOf(mark);
            },
            [this](std::shared_ptr<const AudioClip> clip)
            { completed.push_back(clip == nullptr ? 0.0f : clip->getChannel(0)[0]); },
            waitingGesture);
    }

    // The worker runs its held job to its end, then the clock ticks once.
    void finishRunning()
    {
        worker->runHeldJob();
        clock->tick();
    }

    ScriptedWorker* worker;
    FakeClock* clock;
    std::unique_ptr<BackgroundClipLoader> loader;
    std::vector<float> workRan;
    std::vector<float> completed;
};

} // namespace

TEST(BackgroundClipLoader, RunsWorkOffTheCallerOneAtATimeAndCompletesInOrderOnTheClock)
{
    ScriptedLoader f;
    f.load(ownerA, 1.0f);
    f.load(ownerB, 2.0f);
    f.load(ownerA, 3.0f);

    EXPECT_TRUE(f.workRan.empty()) << "load() must return before any file work is done";
    EXPECT_EQ(f.worker->starts, 1) << "one request at a time";
    f.clock->tick();
    EXPECT_TRUE(f.completed.empty()) << "no completion before its work has returned";

    f.finishRunning();
    f.finishRunning();
    f.finishRunning();
    EXPECT_EQ(f.workRan, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(f.completed, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(f.clock->getListenerCount(), 0u) << "an idle loader leaves its clock";
}

TEST(BackgroundClipLoader, ACancelledOwnerHearsNothingMoreWhileOthersGoOn)
{
    ScriptedLoader f;
    f.load(ownerA, 1.0f); // runs
    f.load(ownerB, 2.0f);
    f.load(ownerA, 3.0f); // waits

    f.loader->cancel(ownerA);
    f.finishRunning(); // A's running work sees the stop and its clip is dropped
    f.finishRunning();
    f.clock->tick();

    EXPECT_EQ(f.workRan, (std::vector<float>{1.0f, 2.0f})) << "A's waiting request is dropped unrun";
    EXPECT_EQ(f.completed, (std::vector<float>{2.0f}));
}

TEST(BackgroundClipLoader, ACompletionMayLoadAgainAndTheNewRequestRuns)
{
    ScriptedLoader f;
    f.loader->load(
        ownerA, [](const ICancellation&) { return clipOf(1.0f); },
        [&f](std::shared_ptr<const AudioClip>) { f.load(ownerA, 2.0f); });

    f.finishRunning();
    ASSERT_EQ(f.worker->starts, 2) << "the request made in the completion starts";
    f.finishRunning();
    EXPECT_EQ(f.completed, (std::vector<float>{2.0f}));
}

TEST(BackgroundClipLoader, AWorkerThatCannotStartGivesNoClipAndTheQueueMovesOn)
{
    ScriptedLoader f;
    f.worker->refusals = 1;
    f.load(ownerA, 1.0f);
    f.load(ownerB, 2.0f);

    EXPECT_EQ(f.completed, (std::vector<float>{0.0f})) << "the owner falls back as on a file that does not read";
    f.clock->tick();
    f.finishRunning();
    EXPECT_EQ(f.completed, (std::vector<float>{0.0f, 2.0f}));
}

TEST(BackgroundClipLoader, EndingTheLoaderStopsTheRunningWorkAndCallsNoCompletion)
{
    std::atomic<bool> started{false};
    std::atomic<bool> sawStop{false};
    int completions = 0;
    {
        auto clock = std::make_unique<FakeClock>();
        BackgroundClipLoader loader(std::move(clock), std::make_unique<ThreadWorker>());
        loader.load(
            ownerA,
            [&](const ICancellation& cancelled)
            {
                started = true;
                // A long decode asks between its blocks.
                while (!cancelled.isCancelled())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                sawStop = true;
                return clipOf(1.0f);
            },
            [&completions](std::shared_ptr<const AudioClip>) { ++completions; });
        loader.load(
            ownerB, [](const ICancellation&) { return clipOf(2.0f); },
            [&completions](std::shared_ptr<const AudioClip>) { ++completions; });
        while (!started)
            std::this_thread::yield();
    }
    EXPECT_TRUE(sawStop) << "the running work was told to stop and was waited for";
    EXPECT_EQ(completions, 0);
}

// A gesture whose sound is still read is not playable yet: its card shows it waiting, as it shows
// a render that waits, until the clip is in or no longer wanted; a state the render queue has set
// since is the queue's, never taken back.
TEST(BackgroundClipLoader, AGestureReadsAsQueuedWhileItsClipIsOnItsWay)
{
    GestureRenderStates states;
    ScriptedLoader f(&states);
    f.load(ownerA, 1.0f, bee);  // runs
    f.load(ownerB, 2.0f, wasp); // waits
    EXPECT_EQ(states.getState(bee), GestureRenderStates::queued);
    EXPECT_EQ(states.getState(wasp), GestureRenderStates::queued);

    f.finishRunning();
    EXPECT_EQ(states.getState(bee), GestureRenderStates::none) << "its clip is in";
    f.loader->cancel(ownerB);
    EXPECT_EQ(states.getState(wasp), GestureRenderStates::none) << "its read was dropped";

    f.load(ownerA, 3.0f, bee);
    f.loader->cancel(ownerA);
    EXPECT_EQ(states.getState(bee), GestureRenderStates::none) << "a running read, dropped, is no longer waited for";
    f.finishRunning();

    f.load(ownerA, 4.0f, bee);
    states.setState(bee, GestureRenderStates::rendering); // the render queue took the gesture over
    f.finishRunning();
    EXPECT_EQ(states.getState(bee), GestureRenderStates::rendering);
}
