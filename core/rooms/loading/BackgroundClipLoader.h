#pragma once

#include "core/ports/IClock.h"
#include "core/ports/IWorkerThread.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/rooms/loading/IClipLoader.h"

#include <atomic>
#include <deque>
#include <memory>
#include <optional>

namespace qv::orvela::core
{

/** Runs clip work on a worker thread, one request at a time, first in first out, and calls each
    completion on the message thread from its clock, which it follows only while a request waits or
    runs. A request whose worker cannot start completes with no clip, so its owner falls back as it
    would on a file that does not read. A gesture waiting for a clip reads as queued in the render
    states while its request waits or runs; the loader takes back only that mark, never a state the
    render queue set since. Everything but the work belongs on the message thread. */
class BackgroundClipLoader : public IClipLoader, public IClock::Listener
{
public:
    /** Takes ownership of clock and worker; renderStates (may be null) must outlive the loader. */
    BackgroundClipLoader(std::unique_ptr<IClock> clock, std::unique_ptr<IWorkerThread> worker,
                         GestureRenderStates* renderStates = nullptr);
    /** Tells the running work to stop, waits for it (the worker's destructor waits as long as it
        takes: the work may hold this loader's flags) and drops every request uncalled. */
    ~BackgroundClipLoader() override;

    BackgroundClipLoader(const BackgroundClipLoader&) = delete;
    BackgroundClipLoader& operator=(const BackgroundClipLoader&) = delete;

    void load(const void* owner, Work work, Completion completion, const Gesture* waitingGesture = nullptr) override;
    void cancel(const void* owner) override;

    /** Hands a finished request's clip to its completion and starts the next request. */
    void onClockTick() override;

private:
    struct Request
    {
        const void* owner;
        Work work;
        Completion completion;
        const Gesture* waitingGesture;
    };

    struct StopFlag : ICancellation
    {
        std::atomic<bool> stop{false};
        bool isCancelled() const override { return stop.load(std::memory_order_acquire); }
    };

    void showWaiting(const Gesture* gesture);
    void stopShowingWaiting(const Gesture* gesture);
    void startNext();
    void completeRunning();
    void followClockWhileBusy();

    std::unique_ptr<IClock> clock;
    std::unique_ptr<IWorkerThread> worker;
    GestureRenderStates* renderStates;
    std::deque<Request> waiting;
    std::optional<Request> running;
    // Set by cancel while the running request's owner no longer wants its clip.
    bool discard = false;
    bool listening = false;
    StopFlag stopFlag;
    std::shared_ptr<const AudioClip> result;
    std::atomic<bool> done{false};
};

} // namespace qv::orvela::core
