#pragma once

#include <vector>

namespace qv::orvela::core
{

/** The render-state marks on the gesture cards. Message thread only. */
class IGestureRenderStates
{
public:
    virtual ~IGestureRenderStates() = default;

    /** One state per gesture in collection order (0 none, 1 queued, 2 rendering, 3 rendered and
        waiting for the player); redraws the marks. */
    virtual void setRenderStates(const std::vector<int>& states) = 0;
};

} // namespace qv::orvela::core
