#pragma once

#include "core/model/Vec3.h"

#include <vector>

namespace qv::orvela::core
{

/** A drawn trajectory sampled into a polyline, with the arc-length table that lookups bisect.
    Every gesture keeps one as a cache of its trajectory; build one with buildTrajectoryPath.
    Lengths are measured on the ground plane (x and z) in room-normalised units, so path
    fractions describe progress along the path's ground projection. */
struct TrajectoryPath
{
    /** Sampled points in room-normalised coordinates: none for no nodes, one for one node,
        otherwise 64 per segment plus the first. */
    std::vector<Vec3> points;
    /** Running horizontal length at each point; 0 at the first point. */
    std::vector<float> cumulativeLengths;
    /** The last cumulative length, 0 for an empty path. */
    float totalLength = 0.0f;
};

} // namespace qv::orvela::core
