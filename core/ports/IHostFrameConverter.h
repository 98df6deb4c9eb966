#pragma once

#include <cstddef>

namespace qv::orvela::core
{

/** Converts a count of host frames (at the host's sample rate) to 48 kHz engine frames. */
class IHostFrameConverter
{
public:
    virtual ~IHostFrameConverter() = default;

    /** llround(hostFrames x 48000 / host rate); safe on the audio thread. */
    virtual std::size_t toEngineFrames(std::size_t hostFrames) const = 0;
};

} // namespace qv::orvela::core
