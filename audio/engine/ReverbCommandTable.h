#pragma once

#include "audio/engine/EngineCommand.h"
#include "audio/engine/EngineCommandCode.h"
#include "audio/reverb/ReverbTailProcessor.h"

#include <array>

namespace qv::orvela::audio
{

/** One entry of the reverb dispatch table: a command code and the live reverb's setter for it. */
struct ReverbCommandEntry
{
    /** The command code this entry handles. */
    EngineCommandCode code;
    /** The ReverbTailProcessor setter that takes the command's value. */
    void (ReverbTailProcessor::*handler)(float) noexcept;
};

/** The seven room and acoustics commands (codes 0 to 6) in code order. */
extern const std::array<ReverbCommandEntry, 7> kReverbCommandTable;

/** Hands the command's value to the reverb through kReverbCommandTable; false, doing nothing,
    for a code the table does not hold. Thread: audio thread; a linear scan, no allocation. */
bool applyReverbCommand(ReverbTailProcessor& reverb, const EngineCommand& command) noexcept;

} // namespace qv::orvela::audio
