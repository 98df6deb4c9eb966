#pragma once

#include <vector>

namespace qv::orvela::core
{

/** The horizontal lines of the motion view marking where the path's nodes lie. Message thread only. */
class IMotionReferenceLines
{
public:
    virtual ~IMotionReferenceLines() = default;

    /** Draws one line at each path fraction (clamped to 0..1). */
    virtual void setPositions(const std::vector<float>& pathFractions) = 0;
};

} // namespace qv::orvela::core
