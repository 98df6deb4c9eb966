#pragma once

#include "core/views/widgets/IPlayhead.h"

#include <algorithm>
#include <vector>

namespace qv::orvela::testing
{

/** A playhead that records what it was told; it starts hidden at 0 and, like the real one,
    shows its position clamped to 0..1. */
class FakePlayhead : public core::IPlayhead
{
public:
    void setVisible(bool visible) override
    {
        visibleNow = visible;
        visibleCalls.push_back(visible);
    }

    void setPosition(float newPosition) override
    {
        positionCalls.push_back(newPosition);
        position = std::clamp(newPosition, 0.0f, 1.0f);
    }

    bool isVisible() const { return visibleNow; }
    /** The position shown now, 0..1. */
    float getPosition() const { return position; }
    /** Every setVisible argument, in call order. */
    const std::vector<bool>& getVisibleCalls() const { return visibleCalls; }
    /** Every setPosition argument as given, in call order. */
    const std::vector<float>& getPositionCalls() const { return positionCalls; }

private:
    bool visibleNow = false;
    float position = 0.0f;
    std::vector<bool> visibleCalls;
    std::vector<float> positionCalls;
};

} // namespace qv::orvela::testing
