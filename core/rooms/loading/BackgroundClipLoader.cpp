#include "core/rooms/loading/BackgroundClipLoader.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qv::orvela::core
{

BackgroundClipLoader::BackgroundClipLoader(std::unique_ptr<IClock> clockToUse,
                                           std::unique_ptr<IWorkerThread> workerToUse, GestureRenderStates* states)
    : clock(std::move(clockToUse)),
      worker(std::move(workerToUse)),
      renderStates(states)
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

void BackgroundClipLoader::load(const void* owner, Work work, Completion completion, const Gesture* waitingGesture)
{
    waiting.push_back({owner, std::move(work), std::move(completion), waitingGesture});
    showWaiting(waitingGesture);
    if (!running.has_value() && !worker->isRunning())
        startNext();
    followClockWhileBusy();
}

void BackgroundClipLoader::cancel(const void* owner)
{
    std::vector<const Gesture*> dropped;
    for (auto request = waiting.begin(); request != waiting.end();)
    {
        if (request->owner != owner)
        {
            ++request;
            continue;
        }
        dropped.push_back(request->waitingGesture);
        request = waiting.erase(request);
    }
    if (running.has_value() && running->owner == owner)
    {
        discard = true;
        stopFlag.stop.store(true, std::memory_order_release);
        // Its owner has moved on at once: the mark goes now, not when the work has ended.
        dropped.push_back(std::exchange(running->waitingGesture, nullptr));
    }
    for (const Gesture* gesture : dropped)
        stopShowingWaiting(gesture);
    followClockWhileBusy();
}

void BackgroundClipLoader::showWaiting(const Gesture* gesture)
{
    if (renderStates != nullptr && gesture != nullptr && renderStates->getState(gesture) == GestureRenderStates::none)
        renderStates->setState(gesture, GestureRenderStates::queued);
}

// Only the loader's own mark goes, and only once no request of the gesture is left: a state the
// render queue has set since (a render queued or under way) stays.
void BackgroundClipLoader::stopShowingWaiting(const Gesture* gesture)
{
    if (renderStates == nullptr || gesture == nullptr || renderStates->getState(gesture) != GestureRenderStates::queued)
        return;
    const auto waitsFor = [gesture](const Request& request) { return request.waitingGesture == gesture; };
    if (std::any_of(waiting.begin(), waiting.end(), waitsFor) || (running.has_value() && waitsFor(*running)))
        return;
    renderStates->setState(gesture, GestureRenderStates::none);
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
    stopShowingWaiting(finished.waitingGesture);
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
