#include "core/rooms/loading/BackgroundClipLoader.h"

#include <algorithm>
#include <utility>

namespace qv::orvela::core
{

BackgroundClipLoader::BackgroundClipLoader(std::unique_ptr<IClock> clockToUse,
                                           std::unique_ptr<IWorkerThread> workerToUse)
    : clock(std::move(clockToUse)),
      worker(std::move(workerToUse))
{
}

BackgroundClipLoader::~BackgroundClipLoader()
{
    if (listening)
        clock->removeListener(this);
    stopFlag.stop.store(true, std::memory_order_release);
    // Work that overran the stop time-out still runs the request and writes the result: the
    // worker's destructor waits for it, so it goes before both.
    worker->stop();
    worker.reset();
    running.reset();
    waiting.clear();
    result.reset();
}

void BackgroundClipLoader::load(const void* owner, Work work, Completion completion)
{
    waiting.push_back({owner, std::move(work), std::move(completion)});
    if (!running.has_value() && !worker->isRunning())
        startNext();
    followClockWhileBusy();
}

void BackgroundClipLoader::cancel(const void* owner)
{
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                 [owner](const Request& request) { return request.owner == owner; }),
                  waiting.end());
    if (running.has_value() && running->owner == owner)
    {
        discard = true;
        stopFlag.stop.store(true, std::memory_order_release);
    }
    followClockWhileBusy();
}

void BackgroundClipLoader::onClockTick()
{
    if (running.has_value() && done.load(std::memory_order_acquire))
        completeRunning();
    // A completion may have queued more (a dry clip set starts its render's load): the queue
    // only moves on once the last work's thread has ended.
    if (!running.has_value() && !waiting.empty() && !worker->isRunning())
        startNext();
    followClockWhileBusy();
}

void BackgroundClipLoader::startNext()
{
    running.emplace(std::move(waiting.front()));
    waiting.pop_front();
    discard = false;
    stopFlag.stop.store(false, std::memory_order_release);
    result.reset();
    done.store(false, std::memory_order_release);
    const bool started = worker->start(
        [this]
        {
            result = running->work(stopFlag);
            done.store(true, std::memory_order_release);
        });
    if (!started)
    {
        // No thread, no clip: the owner goes on as it does when a file does not read.
        result.reset();
        completeRunning();
    }
}

void BackgroundClipLoader::completeRunning()
{
    // The request leaves the loader before its completion runs: the completion may load or cancel.
    Request finished = std::move(*running);
    running.reset();
    auto clip = std::move(result);
    result.reset();
    if (!discard)
        finished.completion(std::move(clip));
}

void BackgroundClipLoader::followClockWhileBusy()
{
    const bool busy = running.has_value() || !waiting.empty();
    if (busy && !listening)
        clock->addListener(this);
    else if (!busy && listening)
        clock->removeListener(this);
    listening = busy;
}

} // namespace qv::orvela::core
