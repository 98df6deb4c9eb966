#pragma once

#include "core/views/IStereoPlayhead.h"

#include <utility>
#include <vector>

namespace qv::orvela::testing
{

/** The stereo channel markers: records visibility and positions; starts hidden. */
class FakeStereoPlayhead : public core::IStereoPlayhead
{
public:
    void setVisible(bool visible) override
    {
        visibleNow = visible;
        visibleCalls.push_back(visible);
    }

    void setPositions(const core::Vec3& left, const core::Vec3& right) override
    {
        positionCalls.emplace_back(left, right);
    }

    bool isVisible() const { return visibleNow; }
    const std::vector<bool>& getVisibleCalls() const { return visibleCalls; }
    /** Every (left, right) pair given, in order. */
    const std::vector<std::pair<core::Vec3, core::Vec3>>& getPositionCalls() const { return positionCalls; }

private:
    bool visibleNow = false;
    std::vector<bool> visibleCalls;
    std::vector<std::pair<core::Vec3, core::Vec3>> positionCalls;
};

} // namespace qv::orvela::testing
