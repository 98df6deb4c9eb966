#pragma once

#include "core/model/Vec3.h"

#include <string>
#include <vector>

namespace qv::orvela::core
{

/** What the 3D view draws for one sounding gesture: its path, where its source is now and how
    loud it sounds. Points are in metres around the listener. For a mono gesture the stereo
    part (leftSource, rightSource, leftLevel, rightLevel) stays zero and stereo is false.
    Compare two records with equalTrajectoryVisual. */
struct TrajectoryVisual
{
    /** The gesture's path as a polyline, metres. */
    std::vector<Vec3> path;
    /** The source position at the current playhead, metres. */
    Vec3 source;
    /** Level shown for the source, 0..1 (the larger of the two channel levels). */
    float level = 0.0f;
    /** The gesture's name. */
    std::string name;
    /** Colour shown, eight hex digits ARGB. */
    std::string colour;
    /** Stereo only: the first channel's source position, metres. */
    Vec3 leftSource;
    /** Stereo only: the second channel's source position, metres. */
    Vec3 rightSource;
    /** Stereo only: the first channel's level. */
    float leftLevel = 0.0f;
    /** Stereo only: the second channel's level. */
    float rightLevel = 0.0f;
    /** True when the stereo fields are filled. */
    bool stereo = false;
};

} // namespace qv::orvela::core
