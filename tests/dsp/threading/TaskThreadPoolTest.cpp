#include "dsp/threading/TaskThreadPool.h"
#include "dsp/factory/Factory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace qv::dsp
{
namespace
{

struct PoolCase
{
    std::size_t workers;
    std::size_t jobs;
};

// Runs one job and records, per index, how often it ran and on which worker. The plain (not
// atomic) writes also let the thread sanitizer check that the caller sees every worker's result.
struct JobRecord
{
    std::vector<int> runs;
    std::vector<std::size_t> worker;

    void run(ITaskThreadPool& pool, std::size_t count)
    {
        runs.assign(count, 0);
        worker.assign(count, 0);
        pool.parallelFor(count,
                         [this](std::size_t index, std::size_t w)
                         {
                             ++runs[index];
                             worker[index] = w;
                         });
    }
};

TEST(TaskThreadPool, RunsEveryIndexExactlyOnceOnItsStrideWorker)
{
    for (const PoolCase c : {PoolCase{0, 10}, PoolCase{1, 5}, PoolCase{3, 100}, PoolCase{7, 4}, PoolCase{4, 128}})
    {
        TaskThreadPool pool(c.workers);
        EXPECT_EQ(pool.getWorkerCount(), c.workers);
        JobRecord record;
        record.run(pool, c.jobs);
        const std::size_t lanes = std::max<std::size_t>(c.workers, 1);
        for (std::size_t i = 0; i < c.jobs; ++i)
        {
            EXPECT_EQ(record.runs[i], 1) << c.workers << " workers, index " << i;
            EXPECT_EQ(record.worker[i], i % lanes) << c.workers << " workers, index " << i;
        }
    }
}

TEST(TaskThreadPool, WorkersWithoutIndicesStillReportCompletion)
{
    // Seven workers and four jobs: workers 4 to 6 find nothing to do, and the next job must not
    // wait for them forever or start before they are back.
    TaskThreadPool pool(7);
    JobRecord record;
    for (int round = 0; round < 500; ++round)
    {
        record.run(pool, 4);
        ASSERT_EQ(record.runs, std::vector<int>(4, 1)) << "round " << round;
    }
    record.run(pool, 20);
    EXPECT_EQ(record.runs, std::vector<int>(20, 1));
}

TEST(TaskThreadPool, ZeroJobsRunNothing)
{
    for (std::size_t workers : {0u, 1u, 5u})
    {
        TaskThreadPool pool(workers);
        std::atomic<int> calls{0};
        pool.parallelFor(0, [&](std::size_t, std::size_t) { ++calls; });
        EXPECT_EQ(calls.load(), 0) << workers << " workers";
    }
}

TEST(TaskThreadPool, DestroyingAnUnusedPoolEndsItsWorkers)
{
    for (std::size_t workers : {1u, 3u, 16u})
    {
        auto pool = std::make_unique<TaskThreadPool>(workers);
        pool.reset(); // hangs here if a sleeping worker misses the stop
    }
    SUCCEED();
}

TEST(TaskThreadPool, JobExceptionReachesTheCallerAndThePoolStaysUsable)
{
    for (std::size_t workers : {0u, 3u})
    {
        TaskThreadPool pool(workers);
        EXPECT_THROW(pool.parallelFor(10,
                                      [](std::size_t index, std::size_t)
                                      {
                                          if (index == 5)
                                              throw std::runtime_error("job failed");
                                      }),
                     std::runtime_error);
        JobRecord record;
        record.run(pool, 9);
        EXPECT_EQ(record.runs, std::vector<int>(9, 1)) << workers << " workers";
    }
}

TEST(TaskThreadPool, DefaultWorkerCountLeavesOneHardwareThreadFree)
{
    const std::vector<std::pair<unsigned, std::size_t>> cases = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {8, 7}, {16, 15}};
    for (const auto& [hardware, workers] : cases)
        EXPECT_EQ(workerCountForHardwareThreads(hardware), workers) << hardware << " hardware threads";

    EXPECT_EQ(defaultWorkerCount(), workerCountForHardwareThreads(std::thread::hardware_concurrency()));
    EXPECT_EQ(Factory().createTaskThreadPool()->getWorkerCount(), defaultWorkerCount());
}

} // namespace
} // namespace qv::dsp
