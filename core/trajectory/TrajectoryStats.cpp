/*
 * Measures movement along a sampled path, for one stretch or for a whole gesture.
 * computeGestureStats normalises the motion curve, then passes each pair of neighbouring motion
 * nodes to computePathSpanStats as a stretch, which is collected as points and measured as a
 * polyline. Stretches are given in the path's normalised lengths, but the results are in metres
 * because points are scaled before they are measured.
 */
#include "core/trajectory/TrajectoryStats.h"

#include "core/trajectory/TrajectoryGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv::orvela::core
{

namespace
{

// getPathPositionAt takes a fraction, so lengths are converted back; the check avoids dividing by
// zero.
float lengthToFraction(const TrajectoryPath& path, float length)
{
    return path.totalLength > 0.0f ? length / path.totalLength : 0.0f;
}

// The span's points in metres: its two ends and every sampled point strictly inside it.
std::vector<Vec3> collectSpanPoints(const TrajectoryPath& path, float lo, float hi, float width, float height,
                                    float depth)
{
    std::vector<Vec3> points;
    points.push_back(toRoomPoint(getPathPositionAt(path, lengthToFraction(path, lo)), width, height, depth));
    const size_t count = std::min(path.points.size(), path.cumulativeLengths.size());
    // Both comparisons are strict because the ends are added separately; a sample lying exactly on
    // an end would otherwise appear twice.
    for (size_t k = 0; k < count; ++k)
        if (path.cumulativeLengths[k] > lo && path.cumulativeLengths[k] < hi)
            points.push_back(toRoomPoint(path.points[k], width, height, depth));
    points.push_back(toRoomPoint(getPathPositionAt(path, lengthToFraction(path, hi)), width, height, depth));
    return points;
}

PathSpanStats measurePolyline(const std::vector<Vec3>& points)
{
    PathSpanStats stats;
    Vec3 weighted;
    for (size_t k = 1; k < points.size(); ++k)
    {
        const Vec3& a = points[k - 1];
        const Vec3& b = points[k];
        const float dy = b.y - a.y;
        if (dy > 0.0f)
            stats.ascent += dy;
        else
            stats.descent += -dy;
        const float dx = b.x - a.x;
        const float dz = b.z - a.z;
        const float d = std::sqrt(dx * dx + dz * dz);
        stats.length += d;
        // Each piece counts with its midpoint times its ground length. For x values 0, 2, 6 the
        // midpoints 1 and 4 weigh 2 and 4, giving (2 + 16) / 6 = 3.
        weighted.x += (a.x + b.x) / 2.0f * d;
        weighted.y += (a.y + b.y) / 2.0f * d;
        weighted.z += (a.z + b.z) / 2.0f * d;
    }
    // Without ground length there is nothing to weight by, so the first point stands in for the
    // mean.
    if (stats.length > 0.0f)
        stats.centroid = {weighted.x / stats.length, weighted.y / stats.length, weighted.z / stats.length};
    else if (!points.empty())
        stats.centroid = points.front();
    return stats;
}

} // namespace

PathSpanStats computePathSpanStats(const TrajectoryPath& path, float from, float to, float widthMetres,
                                   float heightMetres, float depthMetres)
{
    const float lo = std::min(from, to);
    const float hi = std::max(from, to);
    // A stretch without length is a pause: its climb, fall and length stay 0, but it still needs a
    // centroid, because computeGestureStats weights that by the time spent there.
    if (!(hi - lo > 0.0f))
    {
        PathSpanStats still;
        still.centroid =
            toRoomPoint(getPathPositionAt(path, lengthToFraction(path, lo)), widthMetres, heightMetres, depthMetres);
        return still;
    }
    PathSpanStats stats = measurePolyline(collectSpanPoints(path, lo, hi, widthMetres, heightMetres, depthMetres));
    // The points were measured from lo to hi, so travelling the other way turns each climb into a
    // fall. Length and centroid do not depend on direction.
    if (from > to)
        std::swap(stats.ascent, stats.descent);
    return stats;
}

std::vector<MotionNode> normalizeMotionNodes(const std::vector<MotionNode>& nodes)
{
    if (nodes.size() < 2)
        return {{0.0f, 0.0f}, {1.0f, 1.0f}};
    std::vector<MotionNode> result;
    result.reserve(nodes.size() + 2);
    float previous = 0.0f;
    for (const auto& node : nodes)
    {
        // A time that runs backwards is raised to the one before it: 0.2, 0.6, 0.4 becomes 0.2,
        // 0.6, 0.6. Starting previous at 0 also lifts negative times to 0.
        const float time = node.time > 1.0f ? 1.0f : std::max(previous, node.time);
        result.push_back({time, std::clamp(node.position, 0.0f, 1.0f)});
        previous = time;
    }
    // Holds the first position from time 0, and below the last one until time 1. The time steps
    // then add up to 1, so computeGestureStats can sum its centroid without dividing.
    if (result.front().time > 0.0f)
        result.insert(result.begin(), MotionNode{0.0f, result.front().position});
    if (result.back().time < 1.0f)
        result.push_back({1.0f, result.back().position});
    return result;
}

GestureStats computeGestureStats(const TrajectoryPath& path, const std::vector<MotionNode>& motion,
                                 float durationSeconds, float widthMetres, float heightMetres, float depthMetres)
{
    GestureStats stats;
    if (path.points.empty())
        return stats;
    if (!(path.totalLength > 0.0f))
    {
        stats.centroid = toRoomPoint(path.points.front(), widthMetres, heightMetres, depthMetres);
        return stats;
    }
    const float total = path.totalLength;
    // This is the drawn path's length, whatever the motion does; travelled below counts ground
    // covered again when the motion goes back and forth.
    stats.pathLength = computePathSpanStats(path, 0.0f, total, widthMetres, heightMetres, depthMetres).length;
    const auto nodes = normalizeMotionNodes(motion);
    float travelled = 0.0f;
    float fastest = 0.0f;
    for (size_t i = 1; i < nodes.size(); ++i)
    {
        const auto& a = nodes[i - 1];
        const auto& b = nodes[i];
        const auto span =
            computePathSpanStats(path, total * a.position, total * b.position, widthMetres, heightMetres, depthMetres);
        stats.ascent += span.ascent;
        stats.descent += span.descent;
        travelled += span.length;
        const float dt = b.time - a.time;
        // Two nodes at the same time form a jump: it adds to the distance, climb and fall, but has
        // no finite speed and no weight in the centroid.
        if (dt > 0.0f)
        {
            fastest = std::max(fastest, span.length / dt);
            stats.centroid.x += dt * span.centroid.x;
            stats.centroid.y += dt * span.centroid.y;
            stats.centroid.z += dt * span.centroid.z;
        }
    }
    // Motion times are fractions of the playback, so speeds become metres per second only here. A
    // stretch of 2 m in 0.25 of a 4 s playback gives 8, then 8 / 4 = 2 m/s.
    if (durationSeconds > 0.0f)
    {
        stats.averageSpeed = travelled / durationSeconds;
        stats.peakSpeed = fastest / durationSeconds;
    }
    return stats;
}

} // namespace qv::orvela::core
