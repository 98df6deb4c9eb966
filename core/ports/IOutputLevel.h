#pragma once

#include <cstddef>

namespace qv::orvela::core
{

/** The engine's output level, for meters on the message thread: the peak of the last host block
    per channel, replaced every block without smoothing or hold. */
class IOutputLevel
{
public:
    virtual ~IOutputLevel() = default;

    /** Peak absolute sample of the channel (0 left, 1 right) over the last host block, after
        master gain and mute; 0 for any other channel. Safe on any thread. */
    virtual float getLevel(std::size_t channel) const = 0;
};

} // namespace qv::orvela::core
