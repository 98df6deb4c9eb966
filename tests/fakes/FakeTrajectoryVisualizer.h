#pragma once

#include "core/views/ITrajectoryVisualizer.h"

#include <vector>

namespace qv::orvela::testing
{

/** The 3D view's intake: records every record list it was given. */
class FakeTrajectoryVisualizer : public core::ITrajectoryVisualizer
{
public:
    void setTrajectories(const std::vector<core::TrajectoryVisual>& records) override
    {
        trajectories = records;
        ++callCount;
    }

    const std::vector<core::TrajectoryVisual>& getTrajectories() const { return trajectories; }
    int getCallCount() const { return callCount; }

private:
    std::vector<core::TrajectoryVisual> trajectories;
    int callCount = 0;
};

} // namespace qv::orvela::testing
