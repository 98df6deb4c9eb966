#include "platform/WorkerThreadAdapter.h"

#include <utility>

namespace qv::orvela
{

WorkerThreadAdapter::WorkerThreadAdapter(const juce::String& threadName, int stopTimeoutMs)
    : juce::Thread(threadName),
      stopTimeoutMs(stopTimeoutMs)
{
}

WorkerThreadAdapter::~WorkerThreadAdapter()
{
    if (!stop())
        waitForThreadToExit(-1);
}

bool WorkerThreadAdapter::start(std::function<void()> newJob)
{
    // The running job is executing the stored std::function: it may only be replaced once the
    // thread has ended.
    if (!stop())
        return false;
    job = std::move(newJob);
    return startThread();
}

bool WorkerThreadAdapter::isRunning()
{
    return isThreadRunning();
}

bool WorkerThreadAdapter::stop()
{
    if (!isThreadRunning())
        return true;
    // The framework's stopThread would kill the thread after the time-out; wait instead.
    signalThreadShouldExit();
    notify();
    return waitForThreadToExit(stopTimeoutMs);
}

void WorkerThreadAdapter::run()
{
    if (job)
        job();
}

} // namespace qv::orvela
