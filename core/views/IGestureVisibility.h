#pragma once

#include <vector>

namespace qv::orvela::core
{

/** Which gesture cards the list shows (the name filter's result). Message thread only. */
class IGestureVisibility
{
public:
    virtual ~IGestureVisibility() = default;

    /** Shows only the cards of these gestures, in the given order, and redraws. */
    virtual void setVisibleRows(const std::vector<int>& gestureIndices) = 0;
};

} // namespace qv::orvela::core
