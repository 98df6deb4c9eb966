#pragma once

#include <cstddef>

namespace qv::orvela::core
{

/** Places an event of the current host block (at the host's sample rate) on the 48 kHz engine's
    timeline. */
class IHostFrameConverter
{
public:
    virtual ~IHostFrameConverter() = default;

    /** The engine frames from the start of the current host block to the frame on which an event
        hostFrames into it takes effect: about hostFrames x 48000 / host rate, chosen so that
        every event sounds exactly the reported latency after its host frame. Audio thread,
        between host blocks. */
    virtual std::size_t toEngineFrames(std::size_t hostFrames) const = 0;
};

} // namespace qv::orvela::core
