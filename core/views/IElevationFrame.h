#pragma once

namespace qv::orvela::core
{

/** The elevation view's frame. Message thread only. */
class IElevationFrame
{
public:
    virtual ~IElevationFrame() = default;

    /** Sets the room height shown by the view. */
    virtual void setRoomHeight(float metres) = 0;
};

} // namespace qv::orvela::core
