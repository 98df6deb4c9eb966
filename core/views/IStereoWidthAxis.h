#pragma once

namespace qv::orvela::core
{

/** The time axis of the stereo-width view. Message thread only. */
class IStereoWidthAxis
{
public:
    virtual ~IStereoWidthAxis() = default;

    /** Sets the axis length (negative taken as 0). */
    virtual void setDuration(float seconds) = 0;
};

} // namespace qv::orvela::core
