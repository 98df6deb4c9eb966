#pragma once

namespace qv::orvela::core
{

/** A drawn room (the observe view's scene or the room editor's preview) that presenters resize.
    Message thread only. */
class IRoomVisual
{
public:
    virtual ~IRoomVisual() = default;

    /** Sets the room's width (x extent) and redraws. */
    virtual void setWidth(float metres) = 0;
    /** Sets the room's height (y extent) and redraws. */
    virtual void setHeight(float metres) = 0;
    /** Sets the room's depth (z extent) and redraws. */
    virtual void setDepth(float metres) = 0;
};

} // namespace qv::orvela::core
