#pragma once

#include "core/ports/IEngineProgress.h"

#include <cstdint>

namespace qv::orvela::core
{

/** Tells, look by look, whether the audio engine ran since the previous look: its process count
    moved, or a processing call is under way now. What frees the engine's clips and the clock of
    whatever waits for the engine both look through one of these. Message thread only. */
class EngineRunTracker
{
public:
    /** Takes the engine's count as it is now; engine must outlive this. */
    explicit EngineRunTracker(IEngineProgress& engine);

    /** True when the engine ran since the last look (or since construction), or runs now. */
    bool ranSinceLastLook();

private:
    IEngineProgress* engine;
    std::uint64_t lastProcessCount;
};

} // namespace qv::orvela::core
