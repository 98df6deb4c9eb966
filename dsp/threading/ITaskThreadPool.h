#pragma once

#include <cstddef>
#include <functional>

namespace qv::dsp
{

/** A fixed set of worker threads that run one indexed job at a time, for spreading independent
    per-item work (such as the image sources of one block) over the machine's cores. */
class ITaskThreadPool
{
public:
    virtual ~ITaskThreadPool() = default;

    /** Number of worker threads; 0 means jobs run on the calling thread. */
    virtual std::size_t getWorkerCount() const = 0;

    /** Runs task(index, worker) once for every index below count and returns when all are done.
        worker is below max(getWorkerCount(), 1) and names the thread, so a task may write to
        per-worker buffers without locking. Called by one thread at a time. */
    virtual void parallelFor(std::size_t count,
                             const std::function<void(std::size_t index, std::size_t worker)>& task) = 0;
};

} // namespace qv::dsp
