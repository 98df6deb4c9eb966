#include "audio/ReverbTailRegenerator.h"

#include <chrono>
#include <exception>
#include <utility>

namespace qv::orvela::audio
{

ReverbTailRegenerator::ReverbTailRegenerator(ReverbTailHandover& handover_,
                                             std::unique_ptr<ReverbTailKernelBuilder> builder_)
    : handover(handover_), builder(std::move(builder_)), thread([this] { run(); })
{
}

ReverbTailRegenerator::~ReverbTailRegenerator()
{
    stopRequested.store(true, std::memory_order_release);
    thread.join();
}

void ReverbTailRegenerator::run()
{
    while (!stopRequested.load(std::memory_order_acquire))
    {
        if (!serviceOnce())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool ReverbTailRegenerator::serviceOnce()
{
    bool worked = false;
    while (std::unique_ptr<ReverbTailKernel> retired = handover.takeRetired())
    {
        spare = std::move(retired);
        worked = true;
    }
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
        worked = true;
    }
    return worked;
}

} // namespace qv::orvela::audio
