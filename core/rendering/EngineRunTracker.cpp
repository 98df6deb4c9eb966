#include "core/rendering/EngineRunTracker.h"

namespace qv::orvela::core
{

EngineRunTracker::EngineRunTracker(IEngineProgress& engine)
    : engine(&engine),
      lastProcessCount(engine.getProcessCount())
{
}

// A changed count or a running engine is remembered as a run; the count is kept across looks
// however far apart they are, so a run between two waits still shows on the first look.
bool EngineRunTracker::ranSinceLastLook()
{
    const auto count = engine->getProcessCount();
    if (count != lastProcessCount || engine->isProcessing())
    {
        lastProcessCount = count;
        return true;
    }
    return false;
}

} // namespace qv::orvela::core
