#pragma once

#include "core/model/MotionNode.h"
#include "core/model/Vec3.h"
#include "core/trajectory/TrajectoryPath.h"

#include <vector>

namespace qv::orvela::core
{

/** Climb, fall, horizontal length and length-weighted centre of a stretch of a path, in
    metres. */
struct PathSpanStats
{
    /** Total rise in metres. */
    float ascent = 0.0f;
    /** Total fall in metres. */
    float descent = 0.0f;
    /** Horizontal length in metres. */
    float length = 0.0f;
    /** Length-weighted mean point in metres. */
    Vec3 centroid;
};

/** The figures the inspector shows for a gesture's movement. */
struct GestureStats
{
    /** Horizontal length of the whole path in metres. */
    float pathLength = 0.0f;
    /** Rise travelled over the playback in metres. */
    float ascent = 0.0f;
    /** Fall travelled over the playback in metres. */
    float descent = 0.0f;
    /** Horizontal distance travelled divided by the duration, in m/s. */
    float averageSpeed = 0.0f;
    /** Speed of the fastest stretch between two motion nodes, in m/s. */
    float peakSpeed = 0.0f;
    /** Time-weighted mean position over the playback, in metres. */
    Vec3 centroid;
};

/** Statistics of the path between two lengths along it (in the units of cumulativeLengths);
    from may exceed to, in which case the span is travelled backwards and ascent and descent
    swap. */
PathSpanStats computePathSpanStats(const TrajectoryPath& path, float from, float to, float widthMetres,
                                   float heightMetres, float depthMetres);

/** A motion curve made usable for statistics: times non-decreasing within 0..1 and spanning
    all of it, positions clamped to 0..1; the constant-speed curve for fewer than two nodes. */
std::vector<MotionNode> normalizeMotionNodes(const std::vector<MotionNode>& nodes);

/** Length, climb, speeds and centroid of a gesture that travels the path by the motion curve
    over durationSeconds; speeds are 0 when the duration is not positive. */
GestureStats computeGestureStats(const TrajectoryPath& path, const std::vector<MotionNode>& motion,
                                 float durationSeconds, float widthMetres, float heightMetres, float depthMetres);

} // namespace qv::orvela::core
