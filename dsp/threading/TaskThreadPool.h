#pragma once

#include "dsp/threading/ITaskThreadPool.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace qv::dsp
{

/** Worker threads that deal the indices of a job out by stride (worker w runs w, w + W, ...),
    without a queue: cheap enough to run one job per 256-sample block. The calling thread only
    waits. A pool that is not running a job costs nothing but its sleeping threads. */
class TaskThreadPool final : public ITaskThreadPool
{
public:
    /** Starts workerCount threads; with 0 every job runs on the calling thread. */
    explicit TaskThreadPool(std::size_t workerCount);

    /** Stops and joins every worker; a pool that never ran a job ends just the same. */
    ~TaskThreadPool() override;

    TaskThreadPool(const TaskThreadPool&) = delete;
    TaskThreadPool& operator=(const TaskThreadPool&) = delete;

    std::size_t getWorkerCount() const override;

    /** Runs the job on the workers and waits for all of them. An exception thrown by the task
        is rethrown here once every worker has finished (the first one, when several throw). */
    void parallelFor(std::size_t count,
                     const std::function<void(std::size_t index, std::size_t worker)>& task) override;

private:
    void workerLoop(std::size_t worker);
    void runShare(std::size_t worker, std::size_t count, const std::function<void(std::size_t, std::size_t)>& task);

    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable work;
    std::condition_variable done;
    std::uint64_t generation = 0;
    bool stop = false;
    std::size_t jobCount = 0;
    const std::function<void(std::size_t, std::size_t)>* job = nullptr;
    std::size_t running = 0;
    std::exception_ptr failure;
};

/** Workers for a machine with that many hardware threads: one fewer, and 1 when it reports
    0, 1 or 2 (0 meaning unknown). */
std::size_t workerCountForHardwareThreads(unsigned hardwareThreads) noexcept;

/** workerCountForHardwareThreads of this machine's hardware thread count. */
std::size_t defaultWorkerCount() noexcept;

} // namespace qv::dsp
