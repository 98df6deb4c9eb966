#pragma once

#include "core/editing/SampleGestureSpec.h"
#include "core/model/TrajectoryNode.h"
#include "core/model/Vec3.h"

#include <vector>

namespace qv::orvela::core
{

// The built-in demonstration gestures, one per demo sound, which a user can add to any room to
// hear what the instrument does before drawing a path of their own.

/** The five demo gestures in their fixed order: Bee, Helicopter, Bouncing Ball, Wind Chimes,
    Ocean Waves, on keys 60 to 64. Each call returns new lists. */
std::vector<SampleGestureSpec> makeSampleGestureSpecs();

/** The Bouncing Ball path: bounces along the floor with falling peaks, from back left to front
    right. */
std::vector<TrajectoryNode> makeBuiltInTrajectory();

/** A path through the points in order, built as the path editor appends clicks: every segment
    straight (handles at 1/3 and 2/3), no handle customised, heights as given. */
std::vector<TrajectoryNode> trajectoryFromPoints(const std::vector<Vec3>& points);

} // namespace qv::orvela::core
