#include "audio/reverb/ReverbTailRegenerator.h"

#include <exception>
#include <utility>

namespace qv::orvela::audio
{

ReverbTailRegenerator::ReverbTailRegenerator(ReverbTailHandover& handover_,
                                             std::unique_ptr<ReverbTailKernelBuilder> builder_)
    : handover(handover_),
      builder(std::move(builder_)),
      thread([this] { run(); })
{
}

ReverbTailRegenerator::~ReverbTailRegenerator()
{
    stopRequested.store(true, std::memory_order_release);
    handover.wake();
    thread.join();
}

void ReverbTailRegenerator::run()
{
    for (;;)
    {
        handover.waitForWork();
        if (stopRequested.load(std::memory_order_acquire))
            return;
        serviceOnce();
    }
}

void ReverbTailRegenerator::serviceOnce()
{
    while (std::unique_ptr<ReverbTailKernel> retired = handover.takeRetired())
        spare = std::move(retired);
    if (const std::optional<ReverbTailSettings> request = handover.takeRequest())
    {
        try
        {
            // A kernel the audio thread never took is superseded and becomes the spare.
            std::unique_ptr<ReverbTailKernel> built = builder->build(*request, std::move(spare));
            if (std::unique_ptr<ReverbTailKernel> superseded = handover.publishKernel(std::move(built)))
                spare = std::move(superseded);
        }
        catch (const std::exception&)
        {
            // Out of memory for a very long tail: the audio thread keeps the responses it has.
        }
    }
}

} // namespace qv::orvela::audio
