#pragma once

#include "core/ports/IWorkerThread.h"

#include <atomic>
#include <functional>
#include <thread>

namespace qv::orvela::test
{

/** A worker that either runs each job inside start(), holds it until the test runs it, or
    refuses to start. */
class ScriptedWorker : public core::IWorkerThread
{
public:
    bool holdJobs = false;
    int refusals = 0; // this many starts fail before starts work again
    int starts = 0;

    bool start(std::function<void()> job) override
    {
        if (refusals > 0)
        {
            --refusals;
            return false;
        }
        ++starts;
        if (holdJobs)
            held = std::move(job);
        else
            job();
        return true;
    }

    bool isRunning() override { return held != nullptr; }
    bool stop() override { return held == nullptr; }

    /** Runs the held job to its end, as the worker thread would. */
    void runHeldJob()
    {
        auto job = std::move(held);
        held = nullptr;
        job();
    }

private:
    std::function<void()> held;
};

/** A worker on a real thread, for the cross-thread progress handover. */
class ThreadWorker : public core::IWorkerThread
{
public:
    ~ThreadWorker() override { stop(); }

    bool start(std::function<void()> job) override
    {
        stop();
        finished.store(false);
        thread = std::thread(
            [this, job = std::move(job)]
            {
                job();
                finished.store(true);
            });
        return true;
    }

    bool isRunning() override { return thread.joinable() && !finished.load(); }

    bool stop() override
    {
        if (thread.joinable())
            thread.join();
        return true;
    }

private:
    std::thread thread;
    std::atomic<bool> finished{true};
};

} // namespace qv::orvela::test
