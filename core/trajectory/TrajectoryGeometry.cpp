/*
 * Samples drawn nodes into a polyline, measures it along the ground and converts its points for
 * rooms and listeners. buildTrajectoryPath samples first and accumulates lengths second, so points
 * and cumulativeLengths share their indexes, which getPathPositionAt and getNodePathPositions
 * depend on. Points stay room-normalised until toRoomPoint scales them. toSpherical takes metres,
 * because angles measured in normalised units would be skewed in a room that is not a cube.
 */
#include "core/trajectory/TrajectoryGeometry.h"

#include <algorithm>
#include <cmath>

namespace qv::orvela::core
{

namespace
{

constexpr float kRadiansToDegrees = 57.295776f;
constexpr float kDegreesToRadians = 0.017453292f;
// Below this distance toSpherical reports no direction, which also keeps its division by r away
// from zero.
constexpr float kCentreRadiusMetres = 1.0e-6f;

// The Bezier curve is evaluated as offsets from the segment's start (the start's own weight is
// 1 minus the others): summing four equal coordinates with weights that do not add up to exactly
// 1 in single precision would drift off a point that stays put, and a segment that only climbs
// would get a ground length of rounding noise. Its last sample is exactly the next node.
Vec3 sampleSegment(const TrajectoryNode& a, const TrajectoryNode& b, float t)
{
    if (t >= 1.0f)
        return b.position;
    // The start's own weight, s cubed, is left implicit. At t = 0.5 the weights are w1 = w2 =
    // 0.375 and w3 = 0.125, leaving 0.125 for the start.
    const float s = 1.0f - t;
    const float w1 = 3.0f * s * s * t;
    const float w2 = 3.0f * s * t * t;
    const float w3 = t * t * t;
    const Vec3& p = a.position;
    const float x = p.x + w1 * (a.handleOut.x - p.x) + w2 * (b.handleIn.x - p.x) + w3 * (b.position.x - p.x);
    const float z = p.z + w1 * (a.handleOut.z - p.z) + w2 * (b.handleIn.z - p.z) + w3 * (b.position.z - p.z);
    // Height ignores the handles' y and depends on t alone, so it is linear in the curve
    // parameter, not in ground distance.
    const float y = p.y + (b.position.y - p.y) * t;
    return {x, y, z};
}

Vec3 lerp(const Vec3& a, const Vec3& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Holds v within -half..half without asserting on a degenerate (non-positive) room size.
float clampToHalfSize(float v, float half)
{
    return std::max(-half, std::min(half, v));
}

} // namespace

std::vector<Vec3> sampleTrajectory(const std::vector<TrajectoryNode>& nodes)
{
    std::vector<Vec3> points;
    if (nodes.empty())
        return points;
    // The early return above matters here: size() - 1 would wrap round for an empty list. Three
    // nodes give 2 * 64 + 1 = 129 points.
    points.reserve((nodes.size() - 1) * kSamplesPerSegment + 1);
    points.push_back(nodes.front().position);
    // j starts at 1 because the segment's start is already in the list as the previous segment's
    // end. Node i therefore lands at index i * kSamplesPerSegment, the layout getNodePathPositions
    // reads back.
    for (size_t i = 0; i + 1 < nodes.size(); ++i)
        for (int j = 1; j <= kSamplesPerSegment; ++j)
            points.push_back(
                sampleSegment(nodes[i], nodes[i + 1], static_cast<float>(j) / static_cast<float>(kSamplesPerSegment)));
    return points;
}

std::vector<float> accumulateHorizontalLengths(const std::vector<Vec3>& points)
{
    std::vector<float> lengths;
    lengths.reserve(points.size());
    float sum = 0.0f;
    for (size_t k = 0; k < points.size(); ++k)
    {
        if (k > 0)
        {
            const float dx = points[k].x - points[k - 1].x;
            const float dz = points[k].z - points[k - 1].z;
            // Each step adds zero or more, so the table never decreases and can be searched by
            // bisection. A purely vertical step repeats the previous length.
            sum += std::sqrt(dx * dx + dz * dz);
        }
        lengths.push_back(sum);
    }
    return lengths;
}

TrajectoryPath buildTrajectoryPath(const std::vector<TrajectoryNode>& nodes)
{
    TrajectoryPath path;
    path.points = sampleTrajectory(nodes);
    path.cumulativeLengths = accumulateHorizontalLengths(path.points);
    path.totalLength = path.cumulativeLengths.empty() ? 0.0f : path.cumulativeLengths.back();
    return path;
}

std::vector<float> getNodePathPositions(const TrajectoryPath& path)
{
    std::vector<float> fractions;
    if (path.points.empty())
        return fractions;
    // Reverses the sampling layout: 129 points give 128 / 64 + 1 = 3 nodes.
    const size_t nodeCount = (path.points.size() - 1) / kSamplesPerSegment + 1;
    fractions.reserve(nodeCount);
    for (size_t i = 0; i < nodeCount; ++i)
    {
        const size_t index = std::min(i * kSamplesPerSegment, path.cumulativeLengths.size() - 1);
        fractions.push_back(path.totalLength > 0.0f ? path.cumulativeLengths[index] / path.totalLength : 0.0f);
    }
    return fractions;
}

Vec3 getPathPositionAt(const TrajectoryPath& path, float u)
{
    if (path.points.empty())
        return {0.0f, 0.0f, 0.0f};
    // Written as a negation so that a NaN length also ends here. The size check protects the
    // shared indexing below.
    if (!(path.totalLength > 0.0f) || path.cumulativeLengths.size() != path.points.size())
        return path.points.front();
    const float target = path.totalLength * std::clamp(u, 0.0f, 1.0f);
    const auto& lengths = path.cumulativeLengths;
    // Finds the first length strictly above the target, so within a run of equal lengths the last
    // point of the run is used. With lengths 0, 1, 1, 3 and target 1, k is 3 and the result is
    // point 2. A target equal to the total length finds nothing and gives the last point.
    const auto upper = std::upper_bound(lengths.begin(), lengths.end(), target);
    if (upper == lengths.end())
        return path.points.back();
    const auto k = static_cast<size_t>(upper - lengths.begin());
    if (k == 0)
        return path.points.front();
    const float span = lengths[k] - lengths[k - 1];
    if (!(span > 0.0f))
        return path.points[k - 1];
    // With lengths 0, 2, 6 and u = 0.5 the target is 3 and k is 2, so the result lies (3 - 2) / 4
    // = 0.25 of the way from point 1 to point 2.
    return lerp(path.points[k - 1], path.points[k], (target - lengths[k - 1]) / span);
}

Vec3 toRoomPoint(Vec3 normalised, float widthMetres, float heightMetres, float depthMetres)
{
    return {normalised.x * widthMetres / 2.0f, normalised.y * heightMetres / 2.0f, normalised.z * depthMetres / 2.0f};
}

Vec3 toNormalizedRoomPoint(Vec3 metres, float widthMetres, float heightMetres, float depthMetres)
{
    const auto axis = [](float v, float size) { return size > 0.0f ? v / (size / 2.0f) : 0.0f; };
    return {axis(metres.x, widthMetres), axis(metres.y, heightMetres), axis(metres.z, depthMetres)};
}

std::vector<Vec3> pathToRoomPoints(const TrajectoryPath& path, float widthMetres, float heightMetres, float depthMetres)
{
    std::vector<Vec3> points;
    points.reserve(path.points.size());
    for (const auto& p : path.points)
        points.push_back(toRoomPoint(p, widthMetres, heightMetres, depthMetres));
    return points;
}

RenderPosition toSpherical(Vec3 p)
{
    const float r = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (r < kCentreRadiusMetres)
        return {0.0f, 0.0f, 0.0f};
    // The argument order makes -z azimuth 0 and +x azimuth 90. A point on -x gives -90, which
    // becomes 270 below.
    float azimuth = std::atan2(p.x, -p.z) * kRadiansToDegrees;
    if (azimuth < 0.0f)
        azimuth += 360.0f;
    // A tiny negative angle plus 360 rounds to exactly 360 in single precision; that is the
    // front direction, and the renderer expects azimuths below 360.
    if (azimuth >= 360.0f)
        azimuth = 0.0f;
    // Rounding can push y / r slightly past 1, where asin would return NaN, hence the clamp.
    const float elevation = std::asin(std::clamp(p.y / r, -1.0f, 1.0f)) * kRadiansToDegrees;
    return {azimuth, elevation, r};
}

StereoSourcePoints computeStereoSourcePoints(Vec3 normalised, float widthDeg, float widthMetres, float heightMetres,
                                             float depthMetres)
{
    const Vec3 centre = toRoomPoint(normalised, widthMetres, heightMetres, depthMetres);
    // Turns the centre about the vertical axis, in metres so that the angle is a true one. For a
    // centre at (0, 0, -2) and a width of 90, the first source lands near (-1.41, 0, -1.41) and
    // the second near (1.41, 0, -1.41). Each axis is clamped separately, so a source held at a
    // wall no longer keeps its exact angle or distance.
    const auto turned = [&](float thetaDeg)
    {
        const float theta = thetaDeg * kDegreesToRadians;
        const float c = std::cos(theta);
        const float s = std::sin(theta);
        return Vec3{clampToHalfSize(centre.x * c - centre.z * s, widthMetres / 2.0f),
                    clampToHalfSize(centre.y, heightMetres / 2.0f),
                    clampToHalfSize(centre.z * c + centre.x * s, depthMetres / 2.0f)};
    };
    return {turned(-widthDeg / 2.0f), turned(widthDeg / 2.0f)};
}

} // namespace qv::orvela::core
