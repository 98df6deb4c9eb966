#pragma once

#include <chrono>
#include <fstream>

namespace qv::testing
{

/** Times a stretch of the current thread as it would take on an idle machine: the time on the
    clock, less the time the thread was ready to run but waited for a processor that other work
    held (the kernel's per-thread scheduler statistics). What stays in is the stretch's own work
    and its own waits (sleeps, locks, other threads), so a bound on it catches a call that works
    or waits too long, and a loaded machine does not break it. */
class OwnTimeStopwatch
{
public:
    OwnTimeStopwatch() : startedAt(std::chrono::steady_clock::now()), queuedAtStart(queuedTime()) {}

    /** The thread's own time since construction. */
    std::chrono::nanoseconds elapsed() const
    {
        return std::chrono::steady_clock::now() - startedAt - (queuedTime() - queuedAtStart);
    }

private:
    // The second figure of /proc/thread-self/schedstat: nanoseconds spent waiting on a run queue.
    static std::chrono::nanoseconds queuedTime()
    {
        std::ifstream statistics("/proc/thread-self/schedstat");
        long long running = 0, queued = 0;
        statistics >> running >> queued;
        return std::chrono::nanoseconds(queued);
    }

    std::chrono::steady_clock::time_point startedAt;
    std::chrono::nanoseconds queuedAtStart;
};

} // namespace qv::testing
