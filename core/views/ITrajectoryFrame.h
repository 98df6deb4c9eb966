#pragma once

namespace qv::orvela::core
{

/** The room footprint the top view is laid out on. Message thread only. */
class ITrajectoryFrame
{
public:
    virtual ~ITrajectoryFrame() = default;

    /** Sets the footprint's width and depth. */
    virtual void setFootprint(float widthMetres, float depthMetres) = 0;
};

} // namespace qv::orvela::core
