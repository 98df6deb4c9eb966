#pragma once

#include "core/views/widgets/ILevelIndicator.h"

#include <algorithm>
#include <vector>

namespace qv::orvela::testing
{

/** A level meter that records the levels it was given and, like the real one, shows them
    clamped to 0..1. */
class FakeLevelIndicator : public core::ILevelIndicator
{
public:
    void setLevel(float newLevel) override
    {
        calls.push_back(newLevel);
        level = std::clamp(newLevel, 0.0f, 1.0f);
    }

    /** The level shown now, 0..1. */
    float getLevel() const { return level; }
    /** Every setLevel argument as given, in call order. */
    const std::vector<float>& getCalls() const { return calls; }

private:
    float level = 0.0f;
    std::vector<float> calls;
};

} // namespace qv::orvela::testing
