/*
 * Keeps render jobs in a waiting list and feeds them one by one to a worker thread. A clock tick
 * moves a job from pending to running, the worker leaves its clip in result and raises done, and a
 * later tick collects the clip and calls the completion. Until done is raised the worker writes
 * result and reads the running entry, so the message thread leaves both alone and asks for an
 * early end only through stopRequest.
 */
#include "core/rendering/BinauralRenderQueue.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace qv::orvela::core
{

BinauralRenderQueue::BinauralRenderQueue(std::unique_ptr<IClock> clockToUse, std::unique_ptr<IWorkerThread> workerToUse,
                                         std::unique_ptr<IBinauralRenderer> rendererToUse,
                                         GestureRenderStates* renderStatesToUse)
    : clock(std::move(clockToUse)),
      worker(std::move(workerToUse)),
      renderer(std::move(rendererToUse)),
      renderStates(renderStatesToUse)
{
}

BinauralRenderQueue::~BinauralRenderQueue()
{
    if (listening)
        clock->removeListener(this);
    stopRequest.store(true);
    worker->stop();
    // A render that overran the stop time-out still reads the running entry, the renderer and
    // this object's flags; the worker's destructor waits for it, so it goes before all of them.
    worker.reset();
    result.reset();
    pending.clear();
    running.reset();
}

void BinauralRenderQueue::enqueue(RenderJob job, RenderCompletion completion)
{
    assert(completion && "every render job needs a completion");
    const Gesture* owner = job.owner;
    // Comes before the queued state is set, because cancel resets the gesture's state to none.
    cancel(owner);
    if (renderStates != nullptr)
        renderStates->setState(owner, GestureRenderStates::queued);
    pending.push_back({std::move(job), std::move(completion)});
    followClockWhileBusy();
    updateProgress();
    notifyListeners();
}

void BinauralRenderQueue::cancel(const Gesture* gesture)
{
    const auto sizeBefore = pending.size();
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [gesture](const RenderQueueEntry& entry) { return entry.job.owner == gesture; }),
                  pending.end());
    const bool removedPending = pending.size() != sizeBefore;
    if (running.has_value() && running->job.owner == gesture)
    {
        // The running entry stays in place because the worker may still be reading it. With
        // discard set, its clip is thrown away even if the render finished before it saw the stop
        // request.
        discard = true;
        stopRequest.store(true);
    }
    if (renderStates != nullptr)
        renderStates->setState(gesture, GestureRenderStates::none);
    updateProgress();
    if (removedPending)
        notifyListeners();
}

std::optional<RenderQueueItem> BinauralRenderQueue::getRunning() const
{
    if (!running.has_value())
        return std::nullopt;
    return RenderQueueItem{running->job.key, running->job.label};
}

std::vector<RenderQueueItem> BinauralRenderQueue::getPending() const
{
    std::vector<RenderQueueItem> items;
    items.reserve(pending.size());
    for (const auto& entry : pending)
        items.push_back({entry.job.key, entry.job.label});
    return items;
}

void BinauralRenderQueue::addListener(IRenderQueueReadout::Listener* listener)
{
    if (listener != nullptr)
        listeners.insert(listener);
}

void BinauralRenderQueue::removeListener(IRenderQueueReadout::Listener* listener)
{
    listeners.erase(listener);
}

IValue<float>& BinauralRenderQueue::getOverallProgress()
{
    return overallProgress;
}

IValue<float>& BinauralRenderQueue::getRunningProgress()
{
    return runningProgress;
}

void BinauralRenderQueue::onClockTick()
{
    // The acquire pairs with the release store in runWorkerJob: once done reads true, the worker's
    // write to result is visible here.
    if (running.has_value() && done.load(std::memory_order_acquire))
        completeRunningJob();
    // The worker raises done shortly before its thread ends, so it can still count as running
    // right after a collection. Calling start then could block the message thread, so the job is
    // left for a later tick.
    if (!running.has_value() && !pending.empty() && !worker->isRunning())
        startNextJob();
    updateProgress();
    followClockWhileBusy();
}

void BinauralRenderQueue::followClockWhileBusy()
{
    // Registration changes only when the queue turns busy or idle. cancel does not come through
    // here, so a queue it empties stays registered until the next tick.
    const bool busy = running.has_value() || !pending.empty();
    if (busy && !listening)
        clock->addListener(this);
    else if (!busy && listening)
        clock->removeListener(this);
    listening = busy;
}

void BinauralRenderQueue::startNextJob()
{
    running.emplace(std::move(pending.front()));
    pending.erase(pending.begin());
    // These flags are cleared before the listeners run and the worker starts: clearing them later
    // could wipe out a listener's cancel, and a stale done would let a tick collect an unfinished
    // job.
    discard = false;
    stopRequest.store(false);
    jobProgress.store(0.0f);
    done.store(false);
    if (renderStates != nullptr)
        renderStates->setState(running->job.owner, GestureRenderStates::rendering);
    notifyListeners();
    // A listener may have cancelled the job just now; the worker then finds the stop request.
    if (running.has_value() && !worker->start([this] { runWorkerJob(); }))
    {
        // No thread, no render: the job fails like a render that gave nothing, so its gesture
        // leaves the rendering state and the jobs behind it still run.
        result.reset();
        completeRunningJob();
    }
}

void BinauralRenderQueue::completeRunningJob()
{
    // The entry and its clip are moved out and running is emptied before any listener or
    // completion is called, so those may enqueue or cancel while this job is being finished.
    RenderQueueEntry entry = std::move(*running);
    running.reset();
    std::optional<AudioClip> outcome = std::move(result);
    result.reset();
    done.store(false);
    jobProgress.store(0.0f);
    notifyListeners();
    // A discarded job leaves the render state alone: cancel has already reset it, and if the
    // gesture was enqueued again, the state now belongs to the newer job. It is not counted as
    // completed either.
    if (discard)
    {
        discard = false;
        return;
    }
    ++completed;
    if (renderStates != nullptr)
        renderStates->setState(entry.job.owner, GestureRenderStates::none);
    updateProgress();
    entry.completion(std::move(outcome));
}

void BinauralRenderQueue::runWorkerJob()
{
    std::optional<AudioClip> outcome;
    try
    {
        outcome = renderJob(running->job);
    }
    catch (...)
    {
        // The worker thread has nobody to throw to: a failed render is a render without a clip.
        outcome.reset();
    }
    result = std::move(outcome);
    done.store(true, std::memory_order_release);
}

std::optional<AudioClip> BinauralRenderQueue::renderJob(const RenderJob& job)
{
    passes = 1;
    pass = 0;
    if (job.dryClip == nullptr)
        return std::nullopt; // nothing to render, like an empty clip
    const AudioClip& dry = *job.dryClip;
    // The single pass hands over the clip with all its channels. With two passes, channels after
    // the second are left out.
    if (dry.getNumChannels() < 2 || job.secondPositions.empty())
        return renderPass(dry, job.positions, job);
    passes = 2;
    pass = 0;
    auto left = renderPass(extractChannel(dry, 0), job.positions, job);
    if (!left.has_value())
        return std::nullopt;
    pass = 1;
    auto right = renderPass(extractChannel(dry, 1), job.secondPositions, job);
    if (!right.has_value())
        return std::nullopt;
    return mixClips(*left, *right);
}

std::optional<AudioClip> BinauralRenderQueue::renderPass(const AudioClip& dry,
                                                         const std::vector<RenderPosition>& positions,
                                                         const RenderJob& job)
{
    return renderer->render(dry, positions, job.roomWidthMetres, job.roomHeightMetres, job.roomDepthMetres,
                            job.absorption, job.options, *this);
}

bool BinauralRenderQueue::onProgress(std::size_t doneBlocks, std::size_t totalBlocks)
{
    // Each pass fills an equal part of the bar: block 50 of 100 in the second of two passes gives
    // (50 + 100) / 200 = 0.75.
    const double c = static_cast<double>(totalBlocks) * static_cast<double>(passes);
    const double share =
        c > 0.0 ? (static_cast<double>(doneBlocks) + static_cast<double>(totalBlocks) * static_cast<double>(pass)) / c
                : 0.0;
    jobProgress.store(static_cast<float>(share));
    return !stopRequest.load();
}

void BinauralRenderQueue::updateProgress()
{
    const std::uint64_t active = running.has_value() ? 1 : 0;
    const std::uint64_t batch = pending.size() + active;
    // An empty queue ends the batch, so the next jobs count from zero again. With one job
    // completed, one running and one waiting, the total is 3 and the progress 1/3.
    if (batch == 0)
        completed = 0;
    const std::uint64_t total = batch + completed;
    overallProgress.set(total > 0 ? static_cast<float>(static_cast<double>(completed) / static_cast<double>(total))
                                  : 1.0f);
    runningProgress.set(running.has_value() ? jobProgress.load() : 0.0f);
}

void BinauralRenderQueue::notifyListeners()
{
    // Iterating over a copy lets a listener add or remove listeners during its call; the lookup in
    // the live set skips those removed meanwhile.
    const auto snapshot = listeners;
    for (auto* listener : snapshot)
        if (listeners.count(listener) != 0)
            listener->queueChanged();
}

} // namespace qv::orvela::core
