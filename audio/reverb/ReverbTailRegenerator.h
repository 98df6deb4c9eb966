#pragma once

#include "audio/reverb/ReverbTailHandover.h"
#include "audio/reverb/ReverbTailKernelBuilder.h"

#include <atomic>
#include <memory>
#include <thread>

namespace qv::orvela::audio
{

/** The live reverb's regeneration thread: takes the newest request from the handover, builds its
    kernel and publishes it, and frees the kernels the audio thread has retired (keeping one to
    build the next kernel in). Between those it sleeps in the handover until the audio thread
    posts a request or retires a kernel, so an idle reverb wakes nobody. */
class ReverbTailRegenerator
{
public:
    /** Starts the thread on the handover (which must outlive this object) with its own builder.
        Thread: message thread. */
    ReverbTailRegenerator(ReverbTailHandover& handover, std::unique_ptr<ReverbTailKernelBuilder> builder);
    /** Stops the thread, finishing a build in progress first. Thread: message thread. */
    ~ReverbTailRegenerator();
    ReverbTailRegenerator(const ReverbTailRegenerator&) = delete;
    ReverbTailRegenerator& operator=(const ReverbTailRegenerator&) = delete;

private:
    void run();
    void serviceOnce();

    ReverbTailHandover& handover;
    std::unique_ptr<ReverbTailKernelBuilder> builder;
    // One kernel the audio thread gave back, kept for reuse by the next build.
    std::unique_ptr<ReverbTailKernel> spare;
    std::atomic<bool> stopRequested{false};
    std::thread thread;
};

} // namespace qv::orvela::audio
