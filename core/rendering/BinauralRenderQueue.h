#pragma once

#include "core/model/AudioClip.h"
#include "core/ports/IClock.h"
#include "core/ports/IWorkerThread.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/rendering/IBinauralRenderQueue.h"
#include "core/rendering/IBinauralRenderer.h"
#include "core/rendering/IRenderObserver.h"
#include "core/rendering/IRenderQueueReadout.h"
#include "core/rendering/RenderQueueEntry.h"
#include "core/values/IValue.h"
#include "core/values/Value.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace qv::orvela::core
{

/** Runs the offline binaural renders of gestures one at a time, first in first out, on a worker
    thread, while its bookkeeping runs on the message thread driven by its own clock. A stereo
    sound renders as two passes (left channel along the first position list, right along the
    second) whose results are summed. A job that fails (the renderer throws, or the worker cannot
    start) completes with no value, so the gesture never stays marked as rendering and the queue
    moves on. It listens to its clock only while a job waits or runs, so an idle queue costs
    nothing. Everything except onProgress and the worker job belongs on the message thread. */
class BinauralRenderQueue : public IBinauralRenderQueue,
                            public IRenderQueueReadout,
                            public IClock::Listener,
                            public IRenderObserver
{
public:
    /** Takes ownership of clock, worker and renderer; renderStates must outlive the queue. */
    BinauralRenderQueue(std::unique_ptr<IClock> clock, std::unique_ptr<IWorkerThread> worker,
                        std::unique_ptr<IBinauralRenderer> renderer, GestureRenderStates* renderStates);

    /** Stops a running render (waiting up to the worker's stop time-out, then for the worker
        itself) and drops every job without calling its completion. */
    ~BinauralRenderQueue() override;

    BinauralRenderQueue(const BinauralRenderQueue&) = delete;
    BinauralRenderQueue& operator=(const BinauralRenderQueue&) = delete;

    /** Replaces any earlier job of the same gesture and queues this one behind the others; the
        queue follows its clock from here until it is empty again. */
    void enqueue(RenderJob job, RenderCompletion completion) override;

    /** Drops the gesture's pending jobs and flags its running one to stop and be discarded. */
    void cancel(const Gesture* gesture) override;

    /** The running job's key and label, or no value. */
    std::optional<RenderQueueItem> getRunning() const override;

    /** Key and label of every waiting job, in queue order. */
    std::vector<RenderQueueItem> getPending() const override;

    /** Registers a readout listener; null and duplicates are ignored. */
    void addListener(IRenderQueueReadout::Listener* listener) override;

    /** Unregisters a readout listener. */
    void removeListener(IRenderQueueReadout::Listener* listener) override;

    /** Share of the current batch of jobs that is done; 1 when the queue is idle. For display only. */
    IValue<float>& getOverallProgress();

    /** Share done of the job that runs now; 0 when none runs. For display only. */
    IValue<float>& getRunningProgress();

    /** Collects a finished job and starts the next one; stops following the clock once nothing
        waits or runs. */
    void onClockTick() override;

    /** Worker thread: records the render's progress; false once the running job must stop. */
    bool onProgress(std::size_t done, std::size_t total) override;

private:
    void startNextJob();
    void completeRunningJob();
    void runWorkerJob();
    std::optional<AudioClip> renderJob(const RenderJob& job);
    std::optional<AudioClip> renderPass(const AudioClip& dry, const std::vector<RenderPosition>& positions,
                                        const RenderJob& job);
    void updateProgress();
    void notifyListeners();
    void followClockWhileBusy();

    std::unique_ptr<IClock> clock;
    std::unique_ptr<IWorkerThread> worker;
    std::unique_ptr<IBinauralRenderer> renderer;
    GestureRenderStates* renderStates;
    Value<float> overallProgress{1.0f};
    Value<float> runningProgress{0.0f};
    std::vector<RenderQueueEntry> pending;
    std::optional<RenderQueueEntry> running;
    std::set<IRenderQueueReadout::Listener*> listeners;
    bool discard = false;
    bool listening = false;
    std::uint64_t completed = 0;
    std::optional<AudioClip> result;
    std::uint64_t pass = 0;
    std::uint64_t passes = 1;
    std::atomic<bool> done{false};
    std::atomic<bool> stopRequest{false};
    std::atomic<float> jobProgress{0.0f};
};

} // namespace qv::orvela::core
