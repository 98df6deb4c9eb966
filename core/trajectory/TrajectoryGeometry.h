#pragma once

#include "core/model/TrajectoryNode.h"
#include "core/model/Vec3.h"
#include "core/rendering/RenderPosition.h"
#include "core/trajectory/TrajectoryPath.h"

#include <vector>

namespace qv::orvela::core
{

// Geometry of drawn trajectories. A trajectory lives in room-normalised coordinates (each axis
// -1..1 across the room, listener at the origin, -z towards the front wall); a normalised point
// becomes metres by multiplying each axis by half the room's size on it. These functions hold no
// state and allocate only their results.

/** Number of points sampled along each segment between two nodes. */
inline constexpr int kSamplesPerSegment = 64;

/** Samples the nodes as cubic Bezier segments on the ground plane (the handles are the inner
    control points) with the height changing linearly along each segment. */
std::vector<Vec3> sampleTrajectory(const std::vector<TrajectoryNode>& nodes);

/** Running sum of the horizontal (x/z) distances between consecutive points, 0 first. */
std::vector<float> accumulateHorizontalLengths(const std::vector<Vec3>& points);

/** Samples the nodes and measures the result. */
TrajectoryPath buildTrajectoryPath(const std::vector<TrajectoryNode>& nodes);

/** The fraction of the path (0..1) at which each node lies; all 0 when the path has no
    horizontal length. */
std::vector<float> getNodePathPositions(const TrajectoryPath& path);

/** The normalised point at fraction u (clamped to 0..1) of the path's horizontal length;
    the origin for an empty path, the first point for a path without horizontal length. */
Vec3 getPathPositionAt(const TrajectoryPath& path, float u);

/** A normalised point in metres for a room of the given size in metres. */
Vec3 toRoomPoint(Vec3 normalised, float widthMetres, float heightMetres, float depthMetres);

/** A point in metres back in normalised coordinates; 0 on an axis whose size is not above 0. */
Vec3 toNormalizedRoomPoint(Vec3 metres, float widthMetres, float heightMetres, float depthMetres);

/** Every path point in metres: the polyline the 3D view draws. */
std::vector<Vec3> pathToRoomPoints(const TrajectoryPath& path, float widthMetres, float heightMetres,
                                   float depthMetres);

/** Direction and distance of a point in metres relative to the head; all 0 within a micrometre
    of the centre. The azimuth is kept below 360 so that a direction just left of straight ahead
    never reads as a full turn. */
RenderPosition toSpherical(Vec3 metres);

/** The two sources of a stereo sound, in metres. */
struct StereoSourcePoints
{
    /** The first (left channel's) source. */
    Vec3 first;
    /** The second (right channel's) source. */
    Vec3 second;
};

/** Splits a normalised path point into the two sources of a stereo sound: the point in metres
    turned about the vertical axis through the listener by -widthDeg/2 (first) and +widthDeg/2
    (second), each then held inside the room box. A positive width puts the first source to
    the left of the second when seen from the listener. */
StereoSourcePoints computeStereoSourcePoints(Vec3 normalised, float widthDeg, float widthMetres, float heightMetres,
                                             float depthMetres);

} // namespace qv::orvela::core
