#pragma once

#include "core/model/MotionNode.h"
#include "core/model/TrajectoryNode.h"
#include "core/model/WidthNode.h"

#include <string>
#include <vector>

namespace qv::orvela::core
{

/** Everything that makes one of the built-in demonstration gestures, apart from its sound,
    which is compiled into the program and found by soundFile. */
struct SampleGestureSpec
{
    /** The gesture's name as shown on its card. */
    std::string name;
    /** File name of the demo sound the gesture plays. */
    std::string soundFile;
    /** The MIDI key the gesture is played on. */
    int key = 0;
    /** The drawn path, room-normalised. */
    std::vector<TrajectoryNode> trajectory;
    /** The motion curve: (time, path fraction) pairs. */
    std::vector<MotionNode> motion;
    /** The stereo-width curve: (time, degrees) pairs. */
    std::vector<WidthNode> width;
};

} // namespace qv::orvela::core
