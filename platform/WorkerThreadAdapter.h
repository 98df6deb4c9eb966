#pragma once

#include "core/ports/IWorkerThread.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace qv::orvela
{

/** One framework thread that runs one job per start and ends when the job returns.
    A job that overruns the stop time-out is never killed: killing a thread leaves its locks and
    heap in an undefined state. stop() then reports false and start() refuses a second job
    while the first still runs; the destructor waits for the job, however long it takes, because
    the job's code and captures must outlive it. Jobs end early by polling their owner's flag. */
class WorkerThreadAdapter : public core::IWorkerThread, private juce::Thread
{
public:
    /** A worker named threadName whose stop() waits up to stopTimeoutMs. Starts no thread. */
    WorkerThreadAdapter(const juce::String& threadName, int stopTimeoutMs);
    /** Waits for a running job to return (see the class note), then destroys the job. */
    ~WorkerThreadAdapter() override;

    WorkerThreadAdapter(const WorkerThreadAdapter&) = delete;
    WorkerThreadAdapter& operator=(const WorkerThreadAdapter&) = delete;

    bool start(std::function<void()> job) override;
    bool isRunning() override;
    bool stop() override;

private:
    void run() override;

    std::function<void()> job;
    int stopTimeoutMs;
};

} // namespace qv::orvela
