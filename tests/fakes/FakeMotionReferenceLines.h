#pragma once

#include "core/views/IMotionReferenceLines.h"

#include <vector>

namespace qv::orvela::testing
{

/** The motion view's reference lines: records every position list as given. */
class FakeMotionReferenceLines : public core::IMotionReferenceLines
{
public:
    void setPositions(const std::vector<float>& pathFractions) override { calls.push_back(pathFractions); }

    /** The positions given last (empty before the first call). */
    std::vector<float> getPositions() const { return calls.empty() ? std::vector<float>{} : calls.back(); }
    const std::vector<std::vector<float>>& getCalls() const { return calls; }

private:
    std::vector<std::vector<float>> calls;
};

} // namespace qv::orvela::testing
