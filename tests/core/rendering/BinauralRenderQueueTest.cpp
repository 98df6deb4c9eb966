/*
 * Drives a render queue through scripted clock ticks and checks which jobs it delivers, in what
 * order, and what gesture states, progress and notifications it shows meanwhile. A fixture gives
 * the queue its clock, worker and renderer but keeps raw pointers to them, so a test enqueues
 * jobs, ticks, then reads the renderer's recorded calls and the outcomes pushed by the
 * completions. The scripted worker runs a job within the tick that starts it, or, with holdJobs
 * set, when runHeldJob is called; a later tick collects the result. The running-progress test uses
 * a real thread instead and meets it at a chosen block through two promises.
 */
#include "core/rendering/BinauralRenderQueue.h"
#include "core/rendering/GestureRenderStates.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/ScriptedWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

using qv::orvela::core::AudioClip;
using qv::orvela::core::BinauralRenderQueue;
using qv::orvela::core::Gesture;
using qv::orvela::core::GestureRenderStates;
using qv::orvela::core::IRenderObserver;
using qv::orvela::core::IRenderQueueReadout;
using qv::orvela::core::RenderJob;
using qv::orvela::core::RenderOptions;
using qv::orvela::core::RenderPosition;
using qv::orvela::test::FakeClock;
using qv::orvela::test::ScriptedWorker;
using qv::orvela::test::ThreadWorker;

// Gestures are only compared by address, so plain storage stands in for them.
int queuedGestureStorage[3] = {};
// Separate array elements give three different non-null addresses. Only ints live there, so
// nothing may dereference these pointers.
const Gesture* const gestureA = reinterpret_cast<const Gesture*>(&queuedGestureStorage[0]);
const Gesture* const gestureB = reinterpret_cast<const Gesture*>(&queuedGestureStorage[1]);
const Gesture* const gestureC = reinterpret_cast<const Gesture*>(&queuedGestureStorage[2]);

// What the renderer was given in one call, copied on entry because the clip and the path are only
// borrowed for that call. A stereo job with two paths leaves two entries, one per pass.
struct RenderCall
{
    std::size_t channels = 0;
    float firstSample = 0.0f;
    std::size_t positionCount = 0;
    float firstAzimuthDeg = 0.0f;
};

/** Reports every position as a block; gives a two-channel clip of one frame per position with
    the dry clip's first sample in both channels, or none when stopped or given nothing. */
class FakeRenderer : public qv::orvela::core::IBinauralRenderer
{
public:
    // Filled on whichever thread runs render and not guarded, so read it only while no render is
    // under way.
    std::vector<RenderCall> calls;
    bool throws = false;
    // When set, the call with this index waits after reporting this block until released.
    int pauseCall = -1;
    // Counts from 1, like the block number passed to onProgress, whereas pauseCall counts from 0.
    std::size_t pauseBlock = 0;
    // Both promises are single use: a second set_value or get_future on one of them throws
    // std::future_error. One renderer can therefore pause only once, and each paused case needs a
    // new fixture.
    std::promise<void> paused;
    std::promise<void> release;

    std::optional<AudioClip> render(const AudioClip& dry, const std::vector<RenderPosition>& positions, float, float,
                                    float, float, const RenderOptions&, IRenderObserver& observer) override
    {
        // Taken before the push, so the first call has index 0 and the default pauseCall of -1
        // matches no call.
        const int callIndex = static_cast<int>(calls.size());
        // Recorded ahead of the throw and the early returns, so failed, empty and stopped passes
        // count as calls too. The two conditions keep an empty clip or path from being indexed.
        calls.push_back({dry.getNumChannels(), dry.getNumFrames() > 0 ? dry.getChannel(0)[0] : 0.0f, positions.size(),
                         positions.empty() ? 0.0f : positions[0].azimuthDeg});
        if (throws)
            throw std::runtime_error("render failed");
        if (dry.isEmpty() || positions.empty())
            return std::nullopt;
        for (std::size_t block = 1; block <= positions.size(); ++block)
        {
            // The answer is fetched before the pause but acted on after it, so a stop requested
            // during the pause takes effect at the next block. A stop answered at the last block
            // still yields no clip.
            const bool goOn = observer.onProgress(block, positions.size());
            if (callIndex == pauseCall && block == pauseBlock)
            {
                paused.set_value();
                release.get_future().wait();
            }
            if (!goOn)
                return std::nullopt;
        }
        // The output carries the input's first sample throughout, so a test can read from a summed
        // clip which passes contributed to each frame.
        const float value = calls.back().firstSample;
        return AudioClip({std::vector<float>(positions.size(), value), std::vector<float>(positions.size(), value)},
                         48000.0);
    }
};

// Builds a job whose channel c holds the constant c * 2 + 1, so left is 1 and right is 3, and
// whose paths start at 270 and 90 degrees. These values let a test tell which channel went along
// which path. The default secondBlocks of 0 leaves the second path empty.
RenderJob makeJob(const Gesture* owner, int key, std::size_t channels = 1, std::size_t blocks = 4,
                  std::size_t secondBlocks = 0)
{
    RenderJob job;
    job.owner = owner;
    std::vector<std::vector<float>> samples(channels, std::vector<float>(blocks * 256, 0.0f));
    for (std::size_t c = 0; c < channels; ++c)
        std::fill(samples[c].begin(), samples[c].end(), static_cast<float>(c * 2 + 1));
    job.dryClip = std::make_shared<const AudioClip>(std::move(samples), 48000.0);
    job.positions.assign(blocks, RenderPosition{270.0f, 0.0f, 2.0f});
    job.secondPositions.assign(secondBlocks, RenderPosition{90.0f, 0.0f, 2.0f});
    job.roomWidthMetres = 6.0f;
    job.roomHeightMetres = 3.0f;
    job.roomDepthMetres = 5.0f;
    job.absorption = 0.3f;
    job.key = key;
    job.label = "sound " + std::to_string(key);
    return job;
}

struct CountingListener : IRenderQueueReadout::Listener
{
    int changes = 0;
    void queueChanged() override { ++changes; }
};

/** One delivered outcome: which job, and whether it carried a clip. */
struct Outcome
{
    int key;
    std::optional<AudioClip> clip;
};

// Owns a queue together with all it reports to. The completions capture this, so a fixture must
// stay at its address while jobs are waiting or running.
template <typename Worker>
class QueueFixture
{
public:
    QueueFixture()
    {
        auto ownedClock = std::make_unique<FakeClock>();
        auto ownedWorker = std::make_unique<Worker>();
        auto ownedRenderer = std::make_unique<FakeRenderer>();
        // The raw pointers must be taken before the moves below empty the owners. They stay valid
        // only as long as the queue keeps the objects alive.
        clock = ownedClock.get();
        worker = ownedWorker.get();
        renderer = ownedRenderer.get();
        queue = std::make_unique<BinauralRenderQueue>(std::move(ownedClock), std::move(ownedWorker),
                                                      std::move(ownedRenderer), &states);
        queue->addListener(&listener);
    }

    void enqueue(RenderJob job)
    {
        // Copied first because the job is moved away in the call that also builds the completion.
        const int key = job.key;
        queue->enqueue(std::move(job),
                       [this, key](std::optional<AudioClip> clip) {
                           outcomes.push_back({key, std::move(clip)});
                       });
    }

    std::vector<int> deliveredKeys() const
    {
        std::vector<int> keys;
        for (const auto& outcome : outcomes)
            keys.push_back(outcome.key);
        return keys;
    }

    std::vector<int> pendingKeys() const
    {
        std::vector<int> keys;
        for (const auto& item : queue->getPending())
            keys.push_back(item.key);
        return keys;
    }

    // The queue holds the addresses of states and listener. Both are declared before it, so they
    // are destroyed after it.
    GestureRenderStates states;
    CountingListener listener;
    FakeClock* clock = nullptr;
    Worker* worker = nullptr;
    FakeRenderer* renderer = nullptr;
    std::unique_ptr<BinauralRenderQueue> queue;
    std::vector<Outcome> outcomes;
};

using SyncQueue = QueueFixture<ScriptedWorker>;

TEST(BinauralRenderQueue, RendersFirstInFirstOutAndRequeuedGestureMovesToTheBack)
{
    SyncQueue f;
    f.worker->holdJobs = true;
    f.enqueue(makeJob(gestureA, 60));
    f.enqueue(makeJob(gestureB, 61));
    f.enqueue(makeJob(gestureC, 62));
    EXPECT_EQ(f.states.getState(gestureB), GestureRenderStates::queued);

    f.clock->tick();
    ASSERT_TRUE(f.queue->getRunning().has_value());
    EXPECT_EQ(f.queue->getRunning()->key, 60);
    EXPECT_EQ(f.queue->getRunning()->label, "sound 60");
    EXPECT_EQ(f.states.getState(gestureA), GestureRenderStates::rendering);

    // A gesture has at most one waiting job: with 61 and 62 pending, enqueueing gestureB again
    // drops the old 61 and appends the new one, giving 62, 61.
    auto replacement = makeJob(gestureB, 61);
    replacement.label = "replacement";
    f.enqueue(std::move(replacement));
    EXPECT_EQ(f.pendingKeys(), (std::vector<int>{62, 61}));
    EXPECT_EQ(f.queue->getPending()[1].label, "replacement");

    // Each round ends the held render, and the tick then collects its clip and starts the next
    // job, so three rounds deliver 60, 62 and 61.
    for (int i = 0; i < 3; ++i)
    {
        f.worker->runHeldJob();
        f.clock->tick();
    }

    EXPECT_EQ(f.deliveredKeys(), (std::vector<int>{60, 62, 61})); // the replaced job never completes
    for (const auto& outcome : f.outcomes)
        EXPECT_TRUE(outcome.clip.has_value());
    EXPECT_EQ(f.states.getState(gestureA), GestureRenderStates::none);
    EXPECT_EQ(f.states.getState(gestureB), GestureRenderStates::none);
    EXPECT_FALSE(f.queue->getRunning().has_value());
    // Four jobs were enqueued, but the replaced one never reached the worker.
    EXPECT_EQ(f.worker->starts, 3);
}

TEST(BinauralRenderQueue, RequeueOfRenderingGestureDiscardsItsRenderAndStartsAfterCollection)
{
    SyncQueue f;
    f.worker->holdJobs = true;
    f.enqueue(makeJob(gestureA, 60));
    f.clock->tick();
    // The gesture now has a render under way and a job waiting; its state follows the newer job
    // and goes back to queued.
    f.enqueue(makeJob(gestureA, 60));
    EXPECT_EQ(f.states.getState(gestureA), GestureRenderStates::queued);

    f.clock->tick(3); // the flagged render has not ended: nothing new may start
    EXPECT_EQ(f.worker->starts, 1);

    f.worker->runHeldJob(); // sees the stop request at its first block
    // The renderer was entered once: a held job is still run after the stop request and learns of
    // it only from the answer to onProgress.
    ASSERT_EQ(f.renderer->calls.size(), 1u);
    f.clock->tick(); // collects the discarded render and starts the new job
    EXPECT_TRUE(f.outcomes.empty());
    EXPECT_EQ(f.worker->starts, 2);
    EXPECT_EQ(f.states.getState(gestureA), GestureRenderStates::rendering);

    f.worker->runHeldJob();
    f.clock->tick();
    ASSERT_EQ(f.outcomes.size(), 1u);
    EXPECT_TRUE(f.outcomes[0].clip.has_value());
    // One frame per position, and makeJob gives four positions by default.
    EXPECT_EQ(f.outcomes[0].clip->getNumFrames(), 4u);
}

TEST(BinauralRenderQueue, CancelDropsJobsWithoutCompletionAndNotifiesOnlyWhenPendingShrank)
{
    SyncQueue f;
    f.worker->holdJobs = true;

    f.states.setState(gestureC, GestureRenderStates::ready);
    f.queue->cancel(gestureC); // nothing queued: state cleared, nobody told
    EXPECT_EQ(f.states.getState(gestureC), GestureRenderStates::none);
    EXPECT_EQ(f.listener.changes, 0);

    f.enqueue(makeJob(gestureA, 60));
    f.enqueue(makeJob(gestureB, 61));
    f.clock->tick();
    // Enqueueing and starting may notify as well, so the checks below count only the changes after
    // this point.
    const int changesBefore = f.listener.changes;

    f.queue->cancel(gestureB);
    EXPECT_TRUE(f.queue->getPending().empty());
    EXPECT_EQ(f.states.getState(gestureB), GestureRenderStates::none);
    EXPECT_EQ(f.listener.changes, changesBefore + 1);

    f.queue->cancel(gestureA); // the running one: flagged, no pending change to announce
    EXPECT_EQ(f.listener.changes, changesBefore + 1);
    EXPECT_EQ(f.states.getState(gestureA), GestureRenderStates::none);

    // The cancelled render still has to end on the worker before the queue can collect it and
    // become idle.
    f.worker->runHeldJob();
    f.clock->tick(2);
    EXPECT_TRUE(f.outcomes.empty());
    EXPECT_FALSE(f.queue->getRunning().has_value());
    EXPECT_EQ(f.states.getState(gestureA), GestureRenderStates::none);
    // With both jobs cancelled nothing is left to do, so progress reads complete instead of
    // staying short of 1.
    EXPECT_FLOAT_EQ(f.queue->getOverallProgress().get(), 1.0f);
}

TEST(BinauralRenderQueue, OverallProgressCountsThroughTheBatchAndRestartsForTheNext)
{
    SyncQueue f;
    f.enqueue(makeJob(gestureA, 60));
    f.enqueue(makeJob(gestureB, 61));
    f.enqueue(makeJob(gestureC, 62));

    std::vector<float> readings{f.queue->getOverallProgress().get()};
    // Tick 1 renders the first job, ticks 2 and 3 each collect one job and render the next, and
    // tick 4 collects the last: 0, 1/3, 2/3, 1.
    for (int i = 0; i < 4; ++i)
    {
        f.clock->tick();
        readings.push_back(f.queue->getOverallProgress().get());
    }
    ASSERT_EQ(readings.size(), 5u);
    EXPECT_FLOAT_EQ(readings[0], 0.0f);
    EXPECT_FLOAT_EQ(readings[1], 0.0f); // first job rendered but not yet collected
    EXPECT_FLOAT_EQ(readings[2], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(readings[3], 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(readings[4], 1.0f);
    EXPECT_FLOAT_EQ(f.queue->getRunningProgress().get(), 0.0f);

    // The finished batch is forgotten: the new job counts as 0 of 1, not as 3 of 4.
    f.enqueue(makeJob(gestureA, 60));
    EXPECT_FLOAT_EQ(f.queue->getOverallProgress().get(), 0.0f);
}

// A pause point and the progress expected there, which is the blocks done over the blocks of all
// passes. Block 50 of the second pass gives (100 + 50) / 200 = 0.75, and the end of the first
// gives 100 / 200 = 0.5.
struct RunningProgressCase
{
    const char* name;
    std::size_t channels;
    std::size_t secondBlocks;
    int pauseCall;
    std::size_t pauseBlock;
    float expected;
};

TEST(BinauralRenderQueue, RunningProgressFollowsTheWorkerAcrossPasses)
{
    const RunningProgressCase cases[] = {
        {"mono, block 50 of 100", 1, 0, 0, 50, 0.5f},
        {"stereo, end of first pass", 2, 100, 0, 100, 0.5f},
        {"stereo, block 50 of second pass", 2, 100, 1, 50, 0.75f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        QueueFixture<ThreadWorker> f;
        // The pause point must be set before the job starts, because the worker thread reads it
        // without a lock.
        f.renderer->pauseCall = c.pauseCall;
        f.renderer->pauseBlock = c.pauseBlock;
        auto reachedPause = f.renderer->paused.get_future();
        f.enqueue(makeJob(gestureA, 60, c.channels, 100, c.secondBlocks));

        f.clock->tick();
        // From here the worker is parked inside render with the block already reported, so the
        // reading cannot change under the test.
        reachedPause.wait();
        f.clock->tick();
        // A non-fatal check on purpose: an ASSERT would leave the test before release is set, with
        // the worker still waiting in render.
        EXPECT_FLOAT_EQ(f.queue->getRunningProgress().get(), c.expected);

        f.renderer->release.set_value();
        // The thread ends at an unknown moment, so the test keeps ticking until a tick finds the
        // render finished and delivers it.
        while (f.outcomes.empty())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            f.clock->tick();
        }
        EXPECT_TRUE(f.outcomes[0].clip.has_value());
        EXPECT_FLOAT_EQ(f.queue->getRunningProgress().get(), 0.0f);
    }
}

TEST(BinauralRenderQueue, ThrowingRendererCompletesWithoutClipAndQueueGoesOn)
{
    SyncQueue f;
    f.renderer->throws = true;
    f.enqueue(makeJob(gestureA, 60));
    f.enqueue(makeJob(gestureB, 61));

    f.clock->tick(); // the job of A throws on the worker
    // The failure is not visible yet: the state stays at rendering until a tick collects the
    // result.
    EXPECT_EQ(f.states.getState(gestureA), GestureRenderStates::rendering);
    // Must be cleared before the next tick, which collects the failed job and also renders
    // gestureB's.
    f.renderer->throws = false;

    f.clock->tick();
    ASSERT_EQ(f.outcomes.size(), 1u);
    EXPECT_FALSE(f.outcomes[0].clip.has_value());
    EXPECT_EQ(f.states.getState(gestureA), GestureRenderStates::none);

    f.clock->tick();
    EXPECT_EQ(f.deliveredKeys(), (std::vector<int>{60, 61}));
    EXPECT_TRUE(f.outcomes[1].clip.has_value());
    // A failed job counts as done, so the batch still reaches 2 of 2.
    EXPECT_FLOAT_EQ(f.queue->getOverallProgress().get(), 1.0f);
}

TEST(BinauralRenderQueue, WorkerThatCannotStartFailsTheJobAndQueueGoesOn)
{
    SyncQueue f;
    f.worker->refusals = 1;
    f.enqueue(makeJob(gestureA, 60));
    f.enqueue(makeJob(gestureB, 61));

    f.clock->tick();
    // A refused start is reported within the same tick, unlike a throwing render, which needs a
    // second tick to be collected.
    ASSERT_EQ(f.outcomes.size(), 1u);
    EXPECT_EQ(f.outcomes[0].key, 60);
    EXPECT_FALSE(f.outcomes[0].clip.has_value());
    EXPECT_EQ(f.states.getState(gestureA), GestureRenderStates::none);
    EXPECT_FALSE(f.queue->getRunning().has_value());
    EXPECT_TRUE(f.renderer->calls.empty());

    // One tick starts the second job and one collects it.
    f.clock->tick(2);
    EXPECT_EQ(f.deliveredKeys(), (std::vector<int>{60, 61}));
    EXPECT_TRUE(f.outcomes[1].clip.has_value());
    EXPECT_FLOAT_EQ(f.queue->getOverallProgress().get(), 1.0f);
}

TEST(BinauralRenderQueue, StereoClipRendersEachChannelAlongItsOwnPathAndSumsThem)
{
    SyncQueue f;
    f.enqueue(makeJob(gestureA, 60, 2, 4, 6)); // left samples 1, right samples 3
    f.clock->tick(2);

    // Two channels and a second path make two passes, each given a mono clip: left 1 * 0.5 = 0.5
    // along the first path, right 3 * 0.5 = 1.5 along the second.
    ASSERT_EQ(f.renderer->calls.size(), 2u);
    EXPECT_EQ(f.renderer->calls[0].channels, 1u);
    EXPECT_FLOAT_EQ(f.renderer->calls[0].firstSample, 0.5f); // halved so the sum keeps the level
    EXPECT_EQ(f.renderer->calls[0].positionCount, 4u);
    EXPECT_FLOAT_EQ(f.renderer->calls[0].firstAzimuthDeg, 270.0f);
    EXPECT_FLOAT_EQ(f.renderer->calls[1].firstSample, 1.5f);
    EXPECT_EQ(f.renderer->calls[1].positionCount, 6u);
    EXPECT_FLOAT_EQ(f.renderer->calls[1].firstAzimuthDeg, 90.0f);

    ASSERT_EQ(f.outcomes.size(), 1u);
    ASSERT_TRUE(f.outcomes[0].clip.has_value());
    const AudioClip& clip = *f.outcomes[0].clip;
    ASSERT_EQ(clip.getNumFrames(), 6u); // as long as the longer pass
    // Frames 0 to 3 hold both passes, 0.5 + 1.5 = 2. Frames 4 and 5 lie past the end of the
    // shorter pass and hold 1.5 alone.
    EXPECT_FLOAT_EQ(clip.getChannel(0)[0], 2.0f);
    EXPECT_FLOAT_EQ(clip.getChannel(1)[3], 2.0f);
    EXPECT_FLOAT_EQ(clip.getChannel(0)[5], 1.5f);
}

TEST(BinauralRenderQueue, StereoClipWithoutSecondPathRendersInOnePass)
{
    SyncQueue f;
    // Two channels but no second path: the missing path alone decides for a single pass.
    f.enqueue(makeJob(gestureA, 60, 2, 4, 0));
    f.clock->tick(2);
    ASSERT_EQ(f.renderer->calls.size(), 1u);
    EXPECT_EQ(f.renderer->calls[0].channels, 2u); // the renderer mixes it to mono itself
    ASSERT_EQ(f.outcomes.size(), 1u);
    EXPECT_TRUE(f.outcomes[0].clip.has_value());
}

TEST(BinauralRenderQueue, StereoRenderStoppedInFirstPassNeverStartsTheSecond)
{
    SyncQueue f;
    f.worker->holdJobs = true;
    f.enqueue(makeJob(gestureA, 60, 2, 4, 4));
    f.clock->tick();
    // Cancelled before the worker runs, so the first pass is stopped at its first block. A second
    // recorded call would mean the stop was not heeded between passes.
    f.queue->cancel(gestureA);
    f.worker->runHeldJob();
    f.clock->tick();
    EXPECT_EQ(f.renderer->calls.size(), 1u);
    EXPECT_TRUE(f.outcomes.empty());
}

TEST(BinauralRenderQueue, EmptyJobsCompleteWithoutClip)
{
    SyncQueue f;
    auto noPositions = makeJob(gestureA, 60);
    noPositions.positions.clear();
    auto noClip = makeJob(gestureB, 61);
    noClip.dryClip.reset();
    f.enqueue(std::move(noPositions));
    f.enqueue(std::move(noClip));
    // Three ticks are enough for two jobs even when each goes through the worker: start, collect
    // and start, collect.
    f.clock->tick(3);
    ASSERT_EQ(f.deliveredKeys(), (std::vector<int>{60, 61}));
    EXPECT_FALSE(f.outcomes[0].clip.has_value());
    EXPECT_FALSE(f.outcomes[1].clip.has_value());
}

TEST(BinauralRenderQueue, DestructionLeavesTheClockAndCallsNoCompletion)
{
    bool clockDestroyed = false;
    GestureRenderStates states;
    int completions = 0;
    auto clock = std::make_unique<FakeClock>(&clockDestroyed);
    FakeClock* clockView = clock.get();
    auto worker = std::make_unique<ScriptedWorker>();
    worker->holdJobs = true;
    auto queue = std::make_unique<BinauralRenderQueue>(std::move(clock), std::move(worker),
                                                       std::make_unique<FakeRenderer>(), &states);
    queue->enqueue(makeJob(gestureA, 60), [&](std::optional<AudioClip>) { ++completions; });
    queue->enqueue(makeJob(gestureB, 61), [&](std::optional<AudioClip>) { ++completions; });
    // Hands the first job to the worker, which holds it, and leaves the second waiting, so
    // destruction meets both a started and a pending job.
    clockView->tick();
    EXPECT_EQ(clockView->getListenerCount(), 1u);
    // The queue owns the clock, so clockView dangles from here on; only the flag may be read.
    queue.reset();
    EXPECT_TRUE(clockDestroyed);
    EXPECT_EQ(completions, 0);
}

TEST(BinauralRenderQueue, FollowsItsClockOnlyWhileAJobWaitsOrRuns)
{
    SyncQueue f;
    EXPECT_EQ(f.clock->getListenerCount(), 0u) << "an idle queue costs no ticks";

    f.enqueue(makeJob(gestureA, 60));
    f.enqueue(makeJob(gestureB, 61));
    EXPECT_TRUE(f.clock->isRegistered(f.queue.get()));
    f.clock->tick(); // A runs
    f.clock->tick(); // A collected, B runs
    EXPECT_TRUE(f.clock->isRegistered(f.queue.get()));
    f.clock->tick(); // B collected: nothing left
    EXPECT_EQ(f.deliveredKeys(), (std::vector<int>{60, 61}));
    EXPECT_EQ(f.clock->getListenerCount(), 0u);
    EXPECT_FLOAT_EQ(f.queue->getOverallProgress().get(), 1.0f);
    EXPECT_FLOAT_EQ(f.queue->getRunningProgress().get(), 0.0f);

    // A completion that queues the next render keeps the queue on the clock until that one is in.
    f.queue->enqueue(makeJob(gestureA, 60), [&f](std::optional<AudioClip>) { f.enqueue(makeJob(gestureC, 62)); });
    // The second tick delivers gestureA's clip, and its completion enqueues key 62 from inside
    // that delivery.
    f.clock->tick(2);
    EXPECT_TRUE(f.clock->isRegistered(f.queue.get()));
    f.clock->tick(2);
    // Key 60 appears once although gestureA was rendered twice, because the second completion
    // queued a job instead of recording an outcome.
    EXPECT_EQ(f.deliveredKeys(), (std::vector<int>{60, 61, 62}));
    EXPECT_EQ(f.clock->getListenerCount(), 0u);

    // Cancelling the only waiting job lets the queue rest after the next tick.
    f.enqueue(makeJob(gestureB, 61));
    f.queue->cancel(gestureB);
    f.clock->tick();
    EXPECT_EQ(f.clock->getListenerCount(), 0u);
    EXPECT_EQ(f.deliveredKeys().size(), 3u);
}

} // namespace
