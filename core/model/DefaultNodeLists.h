#pragma once

#include "core/model/MotionNode.h"
#include "core/model/TrajectoryNode.h"
#include "core/model/WidthNode.h"

#include <vector>

namespace qv::orvela::core
{

/** One node half-way from the listener to the front wall, at ear height: position and both
    handles at (0, 0, -0.5), no handle placed by hand. Each call returns a new list. */
std::vector<TrajectoryNode> makeDefaultTrajectory();

/** Constant speed along the path: {time 0, position 0}, {time 1, position 1}. */
std::vector<MotionNode> makeDefaultMotion();

/** No spread between the channels: {time 0, width 0}, {time 1, width 0}. */
std::vector<WidthNode> makeDefaultStereoWidth();

} // namespace qv::orvela::core
