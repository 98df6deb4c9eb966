#include "core/trajectory/TrajectoryGeometry.h"

#include "core/trajectory/TrajectoryEditor.h"

#include "StraightTrajectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace qv::orvela::core;
using qv::orvela::core::fixtures::straightPath;

namespace
{

void expectVertexNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST(TrajectoryGeometry, PathsWithoutHorizontalLengthAnswerEveryLookupWithOnePoint)
{
    const TrajectoryPath empty = buildTrajectoryPath({});
    EXPECT_TRUE(empty.points.empty());
    EXPECT_TRUE(empty.cumulativeLengths.empty());
    EXPECT_EQ(empty.totalLength, 0.0f);
    EXPECT_TRUE(getNodePathPositions(empty).empty());
    expectVertexNear(getPathPositionAt(empty, 0.5f), {0.0f, 0.0f, 0.0f});

    const Vec3 p{0.25f, 0.5f, -0.5f};
    const TrajectoryPath single = buildTrajectoryPath({{p, p, p, false, false}});
    ASSERT_EQ(single.points.size(), 1u);
    EXPECT_EQ(single.totalLength, 0.0f);
    EXPECT_EQ(getNodePathPositions(single), std::vector<float>{0.0f});

    // Two nodes one above the other: the path climbs but has no length on the ground.
    const TrajectoryPath vertical = buildTrajectoryPath(straightPath({{0.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}));
    EXPECT_EQ(vertical.points.size(), 65u);
    EXPECT_EQ(vertical.totalLength, 0.0f);
    EXPECT_EQ(getNodePathPositions(vertical), (std::vector<float>{0.0f, 0.0f}));

    for (float u : {0.0f, 0.3f, 1.0f})
    {
        expectVertexNear(getPathPositionAt(single, u), p);
        expectVertexNear(getPathPositionAt(vertical, u), {0.0f, -1.0f, 0.0f});
    }
}

TEST(TrajectoryGeometry, NodesThatDifferOnlyInHeightHaveExactlyNoGroundLength)
{
    // Single-precision Bezier weights do not add up to exactly 1: summed as they are, a path that
    // only climbs would wander off its spot by rounding noise and get a tiny length, and every
    // lookup would then walk along that noise. Away from the centre and far outside the room too.
    const float spots[] = {0.0f, 0.3f, -0.7f, 0.999f, -1.0f, 1.0f / 3.0f, 12.345f, -987.6f, 1.0e6f};
    const TrajectoryEditor editor{};
    for (const float x : spots)
        for (const float z : {0.0f, 0.41f, -0.77f, 1.0f, -333.3f, 7.5e5f})
        {
            SCOPED_TRACE(testing::Message() << "x " << x << ", z " << z);
            std::vector<TrajectoryNode> drawn;
            editor.appendNode(drawn, {x, -0.5f, z});
            editor.appendNode(drawn, {x, 0.5f, z});
            for (const auto& nodes : {drawn, straightPath({{x, -0.5f, z}, {x, 0.5f, z}})})
            {
                const TrajectoryPath path = buildTrajectoryPath(nodes);
                ASSERT_EQ(path.points.size(), 65u);
                EXPECT_EQ(path.totalLength, 0.0f);
                EXPECT_EQ(getNodePathPositions(path), (std::vector<float>{0.0f, 0.0f}));
                for (const float u : {0.0f, 0.7f, 1.0f})
                {
                    const Vec3 p = getPathPositionAt(path, u);
                    EXPECT_EQ(p.x, x);
                    EXPECT_EQ(p.y, -0.5f) << "the first node for every fraction";
                    EXPECT_EQ(p.z, z);
                }
                EXPECT_EQ(path.points.back().y, 0.5f);
            }
        }
}

TEST(TrajectoryGeometry, EverySegmentEndsExactlyOnItsNode)
{
    const std::vector<TrajectoryNode> nodes =
        straightPath({{-0.9f, 0.1f, 0.3f}, {0.37f, -0.2f, -0.61f}, {0.123f, 0.9f, 0.777f}});
    const auto points = sampleTrajectory(nodes);
    ASSERT_EQ(points.size(), 129u);
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        EXPECT_EQ(points[i * 64].x, nodes[i].position.x) << i;
        EXPECT_EQ(points[i * 64].y, nodes[i].position.y) << i;
        EXPECT_EQ(points[i * 64].z, nodes[i].position.z) << i;
    }
}

TEST(TrajectoryGeometry, StraightSegmentWithDefaultHandlesIsSampledEvenly)
{
    const TrajectoryPath path = buildTrajectoryPath(straightPath({{-0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}}));
    ASSERT_EQ(path.points.size(), 65u);
    ASSERT_EQ(path.cumulativeLengths.size(), 65u);
    for (size_t k = 0; k < path.points.size(); ++k)
    {
        const float expectedX = -0.5f + static_cast<float>(k) / 64.0f;
        EXPECT_NEAR(path.points[k].x, expectedX, 1e-5f) << k;
        EXPECT_NEAR(path.cumulativeLengths[k], static_cast<float>(k) / 64.0f, 1e-5f) << k;
    }
    EXPECT_EQ(path.cumulativeLengths.front(), 0.0f);
    EXPECT_EQ(path.totalLength, path.cumulativeLengths.back());
    EXPECT_NEAR(path.totalLength, 1.0f, 1e-5f);
}

TEST(TrajectoryGeometry, SegmentIsABezierOnTheGroundWithLinearHeight)
{
    // The handles' heights are deliberately wild: only the node heights may shape y.
    const TrajectoryNode a{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 5.0f, 1.0f}, true, true};
    const TrajectoryNode b{{1.0f, 1.0f, 0.0f}, {1.0f, -5.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, true, true};
    const auto points = sampleTrajectory({a, b});
    ASSERT_EQ(points.size(), 65u);
    expectVertexNear(points[0], a.position);
    expectVertexNear(points[64], b.position);
    // t = 1/2: Bernstein weights 1/8, 3/8, 3/8, 1/8.
    expectVertexNear(points[32], {0.5f, 0.5f, 0.75f});
    // t = 1/4: weights 27/64, 27/64, 9/64, 1/64.
    expectVertexNear(points[16], {10.0f / 64.0f, 0.25f, 36.0f / 64.0f});
    // Three nodes give two segments and share the middle node.
    EXPECT_EQ(sampleTrajectory(straightPath({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}})).size(), 129u);
}

TEST(TrajectoryGeometry, LengthsAreMeasuredOnTheGroundPlaneOnly)
{
    const std::vector<Vec3> points{{0, 0, 0}, {0.3f, 1.0f, 0.4f}, {0.3f, -1.0f, 0.4f}, {0.3f, -1.0f, 1.4f}};
    EXPECT_EQ(accumulateHorizontalLengths(points), (std::vector<float>{0.0f, 0.5f, 0.5f, 1.5f}));
    EXPECT_TRUE(accumulateHorizontalLengths({}).empty());
}

TEST(TrajectoryGeometry, LookupFollowsHorizontalArcLengthAcrossSegments)
{
    // Segments of length 1 and 0.5; the second one climbs from 0 to 1.
    const TrajectoryPath path =
        buildTrajectoryPath(straightPath({{-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.5f}}));
    ASSERT_NEAR(path.totalLength, 1.5f, 1e-5f);

    const auto nodeFractions = getNodePathPositions(path);
    ASSERT_EQ(nodeFractions.size(), 3u);
    EXPECT_NEAR(nodeFractions[0], 0.0f, 1e-6f);
    EXPECT_NEAR(nodeFractions[1], 2.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(nodeFractions[2], 1.0f, 1e-6f);

    struct Case
    {
        float u;
        Vec3 expected;
    };
    const Case cases[] = {
        {-1.0f, {-1.0f, 0.0f, 0.0f}}, // clamped to the start
        {0.0f, {-1.0f, 0.0f, 0.0f}},        {0.5f, {-0.25f, 0.0f, 0.0f}}, {2.0f / 3.0f, {0.0f, 0.0f, 0.0f}},
        {5.0f / 6.0f, {0.0f, 0.5f, 0.25f}}, // half-way up the second segment, height included
        {1.0f, {0.0f, 1.0f, 0.5f}},         {3.0f, {0.0f, 1.0f, 0.5f}}, // clamped to the end
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.u);
        expectVertexNear(getPathPositionAt(path, c.u), c.expected, 2e-5f);
    }
}

TEST(TrajectoryGeometry, RoomPointsScaleEachAxisByHalfTheRoomSize)
{
    const Vec3 metres = toRoomPoint({0.5f, -1.0f, 1.0f}, 6.0f, 3.0f, 5.0f);
    expectVertexNear(metres, {1.5f, -1.5f, 2.5f});
    expectVertexNear(toNormalizedRoomPoint(metres, 6.0f, 3.0f, 5.0f), {0.5f, -1.0f, 1.0f});
    // A room without extent on an axis maps everything on that axis to 0 instead of dividing by 0.
    expectVertexNear(toNormalizedRoomPoint({1.0f, 2.0f, 3.0f}, 0.0f, 4.0f, -2.0f), {0.0f, 1.0f, 0.0f});

    const TrajectoryPath path = buildTrajectoryPath(straightPath({{-1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, -1.0f}}));
    const auto polyline = pathToRoomPoints(path, 4.0f, 2.0f, 6.0f);
    ASSERT_EQ(polyline.size(), path.points.size());
    expectVertexNear(polyline.front(), {-2.0f, 0.0f, 0.0f});
    expectVertexNear(polyline.back(), {2.0f, 1.0f, -3.0f});
}

TEST(TrajectoryGeometry, SphericalDirectionsFollowTheListenersFrame)
{
    // Straight up or down the azimuth says nothing; NaN marks cases that do not check it.
    const float anyAzimuth = std::nanf("");
    struct Case
    {
        Vec3 p;
        float azimuth;
        float elevation;
        float distance;
    };
    const float diagonal = std::sqrt(2.0f);
    const Case cases[] = {
        {{0.0f, 0.0f, -1.0f}, 0.0f, 0.0f, 1.0f},   // ahead (front wall is -z)
        {{1.0f, 0.0f, 0.0f}, 90.0f, 0.0f, 1.0f},   // right
        {{0.0f, 0.0f, 1.0f}, 180.0f, 0.0f, 1.0f},  // behind
        {{-1.0f, 0.0f, 0.0f}, 270.0f, 0.0f, 1.0f}, // left
        {{1.0f, 0.0f, -1.0f}, 45.0f, 0.0f, diagonal},    {{-1.0f, 0.0f, 1.0f}, 225.0f, 0.0f, diagonal},
        {{0.0f, 1.0f, 0.0f}, anyAzimuth, 90.0f, 1.0f}, // overhead
        {{0.0f, -2.0f, 0.0f}, anyAzimuth, -90.0f, 2.0f}, {{0.0f, 1.0f, -1.0f}, 0.0f, 45.0f, diagonal},
        {{0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 0.0f},    // centre of the head
        {{5e-7f, 0.0f, -5e-7f}, 0.0f, 0.0f, 0.0f}, // within a micrometre counts as the centre
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y << ", " << c.p.z);
        const RenderPosition r = toSpherical(c.p);
        if (!std::isnan(c.azimuth))
        {
            EXPECT_NEAR(r.azimuthDeg, c.azimuth, 1e-4f);
        }
        EXPECT_GE(r.azimuthDeg, 0.0f);
        EXPECT_LT(r.azimuthDeg, 360.0f);
        EXPECT_NEAR(r.elevationDeg, c.elevation, 1e-4f);
        EXPECT_NEAR(r.distance, c.distance, 1e-6f);
    }
}

TEST(TrajectoryGeometry, AzimuthJustLeftOfAheadWrapsToZeroInsteadOfReaching360)
{
    // The raw angle is a hair below 0; adding a full turn rounds to exactly 360 in floats.
    ASSERT_EQ(std::atan2(-1e-8f, 1.0f) * 57.295776f + 360.0f, 360.0f);
    EXPECT_EQ(toSpherical({-1e-8f, 0.0f, -1.0f}).azimuthDeg, 0.0f);

    // Every direction, in particular those closing in on ahead from the left, stays in 0..<360.
    float x = -1e-3f;
    for (int halving = 0; halving < 40; ++halving, x *= 0.5f)
    {
        const float azimuth = toSpherical({x, 0.3f, -2.0f}).azimuthDeg;
        EXPECT_GE(azimuth, 0.0f) << x;
        EXPECT_LT(azimuth, 360.0f) << x;
    }
    EXPECT_NEAR(toSpherical({-1e-2f, 0.0f, -1.0f}).azimuthDeg, 359.427f, 1e-3f);
}

TEST(TrajectoryGeometry, StereoSourcesTurnAboutTheListenerAndStayInTheRoom)
{
    const Vec3 ahead{0.0f, 0.0f, -0.5f}; // 1 m ahead in a 4 x 2 x 4 room

    const auto apart = computeStereoSourcePoints(ahead, 180.0f, 4.0f, 2.0f, 4.0f);
    expectVertexNear(apart.first, {-1.0f, 0.0f, 0.0f}); // a quarter turn to the left
    expectVertexNear(apart.second, {1.0f, 0.0f, 0.0f}); // and to the right

    const auto narrow = computeStereoSourcePoints(ahead, 90.0f, 4.0f, 2.0f, 4.0f);
    const float h = std::sqrt(0.5f);
    expectVertexNear(narrow.first, {-h, 0.0f, -h});
    expectVertexNear(narrow.second, {h, 0.0f, -h});

    const auto swapped = computeStereoSourcePoints(ahead, -90.0f, 4.0f, 2.0f, 4.0f);
    expectVertexNear(swapped.first, narrow.second);
    expectVertexNear(swapped.second, narrow.first);

    const auto together = computeStereoSourcePoints({0.3f, 0.2f, -0.4f}, 0.0f, 4.0f, 2.0f, 4.0f);
    expectVertexNear(together.first, {0.6f, 0.2f, -0.8f});
    expectVertexNear(together.second, together.first);

    // A narrow room: a quarter turn of a source 4 m ahead would leave through the side walls,
    // and a height beyond the ceiling is held at it.
    const auto held = computeStereoSourcePoints({0.0f, 1.5f, -1.0f}, 180.0f, 2.0f, 3.0f, 8.0f);
    expectVertexNear(held.first, {-1.0f, 1.5f, 0.0f});
    expectVertexNear(held.second, {1.0f, 1.5f, 0.0f});
}
