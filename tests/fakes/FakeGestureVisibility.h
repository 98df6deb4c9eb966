#pragma once

#include "core/views/IGestureVisibility.h"

#include <vector>

namespace qv::orvela::testing
{

/** The list's card filter: records every list of visible gestures. */
class FakeGestureVisibility : public core::IGestureVisibility
{
public:
    void setVisibleRows(const std::vector<int>& gestureIndices) override { calls.push_back(gestureIndices); }

    /** The gestures shown now (empty before the first call). */
    std::vector<int> getVisibleRows() const { return calls.empty() ? std::vector<int>{} : calls.back(); }
    /** Every list given, in order. */
    const std::vector<std::vector<int>>& getCalls() const { return calls; }

private:
    std::vector<std::vector<int>> calls;
};

} // namespace qv::orvela::testing
