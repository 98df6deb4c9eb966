/*
 * Exercises the worker's life cycle: start, running state, stop and destruction. Jobs capture
 * atomics by reference, which lets the test thread hold a job open or see how far it got without a
 * data race. The time-out given to the constructor is long where a job should end within it, and
 * very short where the job must overrun.
 */
#include "platform/WorkerThreadAdapter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace qv::orvela
{
namespace
{

using namespace std::chrono_literals;

// Polls until the condition holds, or for a bound that only a failure reaches (a loaded machine
// may take seconds to run a thread); returns the condition.
template <typename Condition>
bool eventually(Condition condition)
{
    // A steady clock keeps the bound unaffected by changes to the system time.
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (!condition() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    // Evaluated once more, so a condition that came true during the last sleep still counts; it
    // must therefore be harmless to call repeatedly.
    return condition();
}

TEST(WorkerThreadAdapter, RunsTheJobOnItsOwnThreadAndEndsWithIt)
{
    WorkerThreadAdapter worker("test worker", 5000);
    EXPECT_FALSE(worker.isRunning());

    std::atomic<bool> release{false};
    std::atomic<bool> ranElsewhere{false};
    const auto caller = std::this_thread::get_id();
    ASSERT_TRUE(worker.start(
        [&]
        {
            ranElsewhere = std::this_thread::get_id() != caller;
            // Holds the job open so that the running check below cannot race with its end.
            while (!release)
                std::this_thread::sleep_for(1ms);
        }));
    EXPECT_TRUE(worker.isRunning());

    release = true;
    EXPECT_TRUE(eventually([&] { return !worker.isRunning(); }));
    EXPECT_TRUE(ranElsewhere);
    EXPECT_TRUE(worker.stop());
}

TEST(WorkerThreadAdapter, EmptyJobStartsAThreadThatEndsAtOnce)
{
    WorkerThreadAdapter worker("test worker", 5000);
    EXPECT_TRUE(worker.start({}));
    EXPECT_TRUE(eventually([&] { return !worker.isRunning(); }));
}

TEST(WorkerThreadAdapter, StartWaitsForTheRunningJobThenRunsTheNext)
{
    WorkerThreadAdapter worker("test worker", 5000);
    std::atomic<int> firstDone{0};
    // -1 means the second job never ran, 0 that it ran before the first had finished.
    std::atomic<int> secondSawFirstDone{-1};
    ASSERT_TRUE(worker.start(
        [&]
        {
            std::this_thread::sleep_for(50ms);
            firstDone = 1;
        }));

    ASSERT_TRUE(worker.start([&] { secondSawFirstDone = firstDone.load(); }));
    EXPECT_EQ(firstDone, 1) << "start returned before the running job had ended";
    // Waits for the second job, so its result is final when read below.
    EXPECT_TRUE(worker.stop());
    EXPECT_EQ(secondSawFirstDone, 1);
}

TEST(WorkerThreadAdapter, OverrunningJobIsWaitedForNeverKilled)
{
    WorkerThreadAdapter worker("test worker", 30);
    std::atomic<bool> release{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> secondRan{false};
    ASSERT_TRUE(worker.start(
        [&]
        {
            while (!release)
                std::this_thread::sleep_for(1ms);
            finished = true;
        }));

    // The job is still held, so the 30 ms pass and stop gives up with false, leaving the thread
    // running.
    EXPECT_FALSE(worker.stop());
    EXPECT_TRUE(worker.isRunning());
    EXPECT_FALSE(worker.start([&] { secondRan = true; })) << "a second job must not run beside the first";

    // Must come before the worker leaves scope, since its destructor waits for the job.
    release = true;
    EXPECT_TRUE(eventually([&] { return !worker.isRunning(); }));
    EXPECT_TRUE(worker.stop());
    EXPECT_TRUE(finished) << "the first job was cut short";
    // The refused job was dropped, not queued to run after the first.
    EXPECT_FALSE(secondRan);
}

TEST(WorkerThreadAdapter, DestructorWaitsForAJobPastTheTimeOut)
{
    // Declared outside the inner scope so that it outlives the worker and can be read after the
    // destructor returns.
    std::atomic<bool> finished{false};
    {
        WorkerThreadAdapter worker("test worker", 1);
        ASSERT_TRUE(worker.start(
            [&]
            {
                std::this_thread::sleep_for(60ms);
                finished = true;
            }));
    }
    EXPECT_TRUE(finished);
}

} // namespace
} // namespace qv::orvela
