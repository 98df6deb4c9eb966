#pragma once

#include "core/views/ITrajectoryFrame.h"

#include <utility>
#include <vector>

namespace qv::orvela::testing
{

/** The top view's footprint: records every (width, depth) in metres. */
class FakeTrajectoryFrame : public core::ITrajectoryFrame
{
public:
    void setFootprint(float widthMetres, float depthMetres) override { calls.emplace_back(widthMetres, depthMetres); }

    /** The footprint given last ({0, 0} before the first call). */
    std::pair<float, float> getFootprint() const { return calls.empty() ? std::pair<float, float>{} : calls.back(); }
    const std::vector<std::pair<float, float>>& getCalls() const { return calls; }

private:
    std::vector<std::pair<float, float>> calls;
};

} // namespace qv::orvela::testing
