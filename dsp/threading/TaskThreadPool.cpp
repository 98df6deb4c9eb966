/*
 * Spreads an indexed job over threads that live as long as the pool. parallelFor publishes the job
 * under the mutex and raises generation; each worker runs its share unlocked, then counts itself
 * out of running, and the last one wakes the caller.
 */
#include "dsp/threading/TaskThreadPool.h"

#include <utility>

namespace qv::dsp
{

TaskThreadPool::TaskThreadPool(std::size_t workerCount)
{
    // Threads start in the body because the mutex and conditions they use are declared after
    // workers and so are constructed later.
    workers.reserve(workerCount);
    for (std::size_t w = 0; w < workerCount; ++w)
        workers.emplace_back([this, w] { workerLoop(w); });
}

TaskThreadPool::~TaskThreadPool()
{
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    work.notify_all();
    for (std::thread& worker : workers)
        worker.join();
}

std::size_t TaskThreadPool::getWorkerCount() const
{
    return workers.size();
}

void TaskThreadPool::parallelFor(std::size_t count, const std::function<void(std::size_t, std::size_t)>& task)
{
    if (count == 0)
        return; // nothing to deal out: no need to wake anyone
    if (workers.empty())
    {
        for (std::size_t i = 0; i < count; ++i)
            task(i, 0);
        return;
    }
    {
        std::lock_guard lock(mutex);
        jobCount = count;
        job = &task;
        failure = nullptr;
        ++generation;
        // Counts workers without a share too: each one wakes for the job and must check out before
        // task may go away.
        running = workers.size();
    }
    work.notify_all();

    std::exception_ptr thrown;
    {
        std::unique_lock lock(mutex);
        done.wait(lock, [this] { return running == 0; });
        job = nullptr;
        thrown = std::exchange(failure, nullptr);
    }
    if (thrown)
        std::rethrow_exception(thrown);
}

void TaskThreadPool::workerLoop(std::size_t worker)
{
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex);
    for (;;)
    {
        // Comparing generations lets a worker ignore spurious wakeups and run each job just once.
        work.wait(lock, [&] { return stop || generation != seen; });
        if (stop)
            return;
        seen = generation;
        const std::size_t count = jobCount;
        const auto* task = job;
        lock.unlock();

        runShare(worker, count, *task);

        lock.lock();
        if (--running == 0)
            done.notify_one();
    }
}

void TaskThreadPool::runShare(std::size_t worker, std::size_t count,
                              const std::function<void(std::size_t, std::size_t)>& task)
{
    // An escaping exception would end the whole program; hand it to the caller instead.
    try
    {
        // With 3 workers and 8 indices, worker 1 takes 1, 4 and 7. A throw drops the rest of this
        // worker's share only.
        for (std::size_t i = worker; i < count; i += workers.size())
            task(i, worker);
    }
    catch (...)
    {
        std::lock_guard lock(mutex);
        if (!failure)
            failure = std::current_exception();
    }
}

std::size_t workerCountForHardwareThreads(unsigned hardwareThreads) noexcept
{
    // Testing first keeps an unsigned 0 from wrapping to a huge count; 8 gives 7.
    return hardwareThreads <= 2 ? 1 : static_cast<std::size_t>(hardwareThreads) - 1;
}

std::size_t defaultWorkerCount() noexcept
{
    return workerCountForHardwareThreads(std::thread::hardware_concurrency());
}

} // namespace qv::dsp
