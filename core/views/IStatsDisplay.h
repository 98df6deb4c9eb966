#pragma once

#include <string>

namespace qv::orvela::core
{

/** The value column of the inspector's STATS rows; every text arrives ready formatted.
    Message thread only. */
class IStatsDisplay
{
public:
    virtual ~IStatsDisplay() = default;

    /** Text of the "Path length" row. */
    virtual void setPathLength(const std::string& text) = 0;
    /** Text of the "Ascent / descent" row. */
    virtual void setAscentDescent(const std::string& text) = 0;
    /** Text of the "Avg / peak speed" row. */
    virtual void setSpeed(const std::string& text) = 0;
    /** Text of the "Spatial centroid" row. */
    virtual void setCentroid(const std::string& text) = 0;
};

} // namespace qv::orvela::core
