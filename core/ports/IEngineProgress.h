#pragma once

#include <cstdint>

namespace qv::orvela::core
{

/** Whether the audio engine runs: what a message-thread object that waits for the engine (to
    take a command, to let go of a clip) reads to tell a running engine from one whose host has
    stopped processing. Every operation is called on the message thread and never blocks the
    audio thread. */
class IEngineProgress
{
public:
    virtual ~IEngineProgress() = default;

    /** A counter the engine advances on every processing call. */
    virtual std::uint64_t getProcessCount() = 0;

    /** True while the engine is inside a processing call. */
    virtual bool isProcessing() = 0;
};

} // namespace qv::orvela::core
