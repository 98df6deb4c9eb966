#pragma once

namespace qv::orvela::core
{

/** Something that can be shown or hidden as a whole (the edit and observe views, the room and
    trim editors, the room-in-use overlay). Message thread only. */
class IShowable
{
public:
    virtual ~IShowable() = default;

    /** Shows or hides the component. */
    virtual void setShown(bool shown) = 0;
};

} // namespace qv::orvela::core
