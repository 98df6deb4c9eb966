#pragma once

namespace qv::orvela::core
{

/** A level meter. Message thread only. */
class ILevelIndicator
{
public:
    virtual ~ILevelIndicator() = default;

    /** Shows a level, clamped to 0..1. */
    virtual void setLevel(float level) = 0;
};

} // namespace qv::orvela::core
