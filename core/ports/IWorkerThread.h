#pragma once

#include <functional>

namespace qv::orvela::core
{

/** One background thread that runs one job at a time, started anew for every job. Jobs never
    overlap. The job cannot be interrupted from outside: it must poll a cancel flag of its owner,
    which the owner sets before it calls stop(). start, isRunning and stop belong on the message
    thread. */
class IWorkerThread
{
public:
    virtual ~IWorkerThread() = default;

    /** Runs job on a new thread, after waiting (up to the stop time-out) for a job still running.
        True when the thread was started; false when it could not be, or when the previous job
        was still running at the end of the time-out (the new job then does not run). */
    virtual bool start(std::function<void()> job) = 0;

    /** True from a successful start until the job has returned and its thread has ended. */
    virtual bool isRunning() = 0;

    /** Waits up to the stop time-out for the running job to end. True when the thread has ended
        or was not running; false when it was still running at the end of the time-out. */
    virtual bool stop() = 0;
};

} // namespace qv::orvela::core
