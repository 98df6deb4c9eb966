#pragma once

#include "core/views/IGestureRenderStates.h"

#include <vector>

namespace qv::orvela::testing
{

/** The cards' render-state marks: records every state list. */
class FakeGestureRenderStates : public core::IGestureRenderStates
{
public:
    void setRenderStates(const std::vector<int>& states) override { calls.push_back(states); }

    /** The states shown now (empty before the first call). */
    std::vector<int> getStates() const { return calls.empty() ? std::vector<int>{} : calls.back(); }
    /** Every state list given, in order. */
    const std::vector<std::vector<int>>& getCalls() const { return calls; }

private:
    std::vector<std::vector<int>> calls;
};

} // namespace qv::orvela::testing
