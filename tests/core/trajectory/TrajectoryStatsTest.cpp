/*
 * Checks the figures derived from a path in a room measured in metres: length, climb, fall and
 * centroid of a stretch, and the speeds that arise once a motion curve and a duration are added.
 * Paths are built in normalised coordinates, where -1 and 1 are opposite walls, and each stats
 * call receives the room size to scale them. A motion curve pairs a fraction of playback time with
 * a fraction of the path, so the same ramp can be crossed evenly, rushed, or travelled there and
 * back.
 */
#include "core/trajectory/TrajectoryStats.h"

#include "core/model/DefaultNodeLists.h"
#include "core/trajectory/TrajectoryGeometry.h"

#include "StraightTrajectory.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qv::orvela::core;
using qv::orvela::core::fixtures::straightPath;

namespace
{

void expectVec3Near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// In a room of 4 x 2 x 4 m: a ramp from the floor at the left wall to the ceiling at the right
// wall, 4 m long on the ground and 2 m high.
constexpr float kRoomWidth = 4.0f;
constexpr float kRoomHeight = 2.0f;
constexpr float kRoomDepth = 4.0f;

// Half the room size is (2, 1, 2), so the normalised ends become (-2, -1, 0) and (2, 1, 0) in
// metres. The path's own totalLength stays in normalised units, about 2 rather than 4.
TrajectoryPath rampPath()
{
    return buildTrajectoryPath(straightPath({{-1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}}));
}

} // namespace

TEST(TrajectoryStats, SpanMeasuresClimbLengthAndCentreInMetres)
{
    const TrajectoryPath path = rampPath();
    // Span ends are given in the path's own length units, so they are taken as shares of this
    // total, while the results come back in metres.
    const float total = path.totalLength;

    const auto whole = computePathSpanStats(path, 0.0f, total, kRoomWidth, kRoomHeight, kRoomDepth);
    EXPECT_NEAR(whole.length, 4.0f, 1e-4f);
    EXPECT_NEAR(whole.ascent, 2.0f, 1e-4f);
    EXPECT_NEAR(whole.descent, 0.0f, 1e-4f);
    expectVec3Near(whole.centroid, {0.0f, 0.0f, 0.0f});

    // A span that starts and ends between sampled points uses those exact ends.
    const auto part = computePathSpanStats(path, total * 0.1f, total * 0.35f, kRoomWidth, kRoomHeight, kRoomDepth);
    // The span covers a quarter of the ramp: 1 m of 4 on the ground and 0.5 m of 2 in height. Its
    // middle lies at 0.225 of the way, so x = -2 + 4 * 0.225 = -1.1 and y = -1 + 2 * 0.225 =
    // -0.55.
    EXPECT_NEAR(part.length, 1.0f, 1e-4f);
    EXPECT_NEAR(part.ascent, 0.5f, 1e-4f);
    expectVec3Near(part.centroid, {-1.1f, -0.55f, 0.0f});

    // Travelled backwards, the same stretch goes down.
    const auto backwards = computePathSpanStats(path, total, 0.0f, kRoomWidth, kRoomHeight, kRoomDepth);
    // The order of the two ends sets the direction; the length stays positive, and climb and fall
    // trade places.
    EXPECT_NEAR(backwards.length, 4.0f, 1e-4f);
    EXPECT_NEAR(backwards.ascent, 0.0f, 1e-4f);
    EXPECT_NEAR(backwards.descent, 2.0f, 1e-4f);

    // An empty span is a point: nothing travelled, its centre where it is.
    const auto still = computePathSpanStats(path, total * 0.75f, total * 0.75f, kRoomWidth, kRoomHeight, kRoomDepth);
    EXPECT_EQ(still.length, 0.0f);
    EXPECT_EQ(still.ascent, 0.0f);
    EXPECT_EQ(still.descent, 0.0f);
    expectVec3Near(still.centroid, {1.0f, 0.5f, 0.0f});
}

TEST(TrajectoryStats, SpanOverAPeakCountsBothClimbAndFall)
{
    const TrajectoryPath path =
        buildTrajectoryPath(straightPath({{-1.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}}));
    // Start and end have the same height, so comparing just the ends would give 0. Climb and fall
    // have to be summed separately along the way.
    const auto whole = computePathSpanStats(path, 0.0f, path.totalLength, kRoomWidth, kRoomHeight, kRoomDepth);
    EXPECT_NEAR(whole.length, 4.0f, 1e-4f);
    EXPECT_NEAR(whole.ascent, 2.0f, 1e-4f);
    EXPECT_NEAR(whole.descent, 2.0f, 1e-4f);
    expectVec3Near(whole.centroid, {0.0f, 0.0f, 0.0f});
}

TEST(TrajectoryStats, MotionNodesAreMadeMonotonicAndSpanTheWholePlayback)
{
    struct Case
    {
        const char* what;
        std::vector<MotionNode> input;
        std::vector<MotionNode> expected;
    };
    // The first number of a node is its time, the second its position on the path. Fewer than two
    // nodes give the straight default, missing ends repeat the nearest position, and a time that
    // goes back is raised to the one before it while its position is kept: {0.4, 0.7} after 0.6
    // becomes {0.6, 0.7}.
    const Case cases[] = {
        {"no nodes", {}, {{0, 0}, {1, 1}}},
        {"one node", {{0.3f, 0.7f}}, {{0, 0}, {1, 1}}},
        {"already whole", {{0, 0}, {0.5f, 0.2f}, {1, 1}}, {{0, 0}, {0.5f, 0.2f}, {1, 1}}},
        {"ends padded", {{0.2f, 0.3f}, {0.6f, 0.9f}}, {{0, 0.3f}, {0.2f, 0.3f}, {0.6f, 0.9f}, {1, 0.9f}}},
        {"time going back is held",
         {{0, 0}, {0.6f, 0.5f}, {0.4f, 0.7f}, {1, 1}},
         {{0, 0}, {0.6f, 0.5f}, {0.6f, 0.7f}, {1, 1}}},
        {"out-of-range values", {{-0.5f, -2.0f}, {1.5f, 3.0f}}, {{0, 0}, {1, 1}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(normalizeMotionNodes(c.input), c.expected);
    }
}

TEST(TrajectoryStats, GestureAtConstantSpeed)
{
    // 4 m in 2 s is 2 m/s, and at an even pace the peak equals the average.
    const auto stats = computeGestureStats(rampPath(), makeDefaultMotion(), 2.0f, kRoomWidth, kRoomHeight, kRoomDepth);
    EXPECT_NEAR(stats.pathLength, 4.0f, 1e-4f);
    EXPECT_NEAR(stats.ascent, 2.0f, 1e-4f);
    EXPECT_NEAR(stats.descent, 0.0f, 1e-4f);
    EXPECT_NEAR(stats.averageSpeed, 2.0f, 1e-4f);
    EXPECT_NEAR(stats.peakSpeed, 2.0f, 1e-4f);
    expectVec3Near(stats.centroid, {0.0f, 0.0f, 0.0f});
}

TEST(TrajectoryStats, GestureThatRushesThenRests)
{
    // Up the whole ramp in the first half of 4 s, then resting at the top.
    const std::vector<MotionNode> motion{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}};
    const auto stats = computeGestureStats(rampPath(), motion, 4.0f, kRoomWidth, kRoomHeight, kRoomDepth);
    EXPECT_NEAR(stats.pathLength, 4.0f, 1e-4f);
    // The average spreads 4 m over the full 4 s, rest included; the peak comes from the first leg,
    // 4 m in 2 s. The centroid is weighted by time: half at (0, 0, 0) and half at (2, 1, 0) gives
    // (1, 0.5, 0).
    EXPECT_NEAR(stats.averageSpeed, 1.0f, 1e-4f);
    EXPECT_NEAR(stats.peakSpeed, 2.0f, 1e-4f);
    // Half the time around the middle of the ramp, half at its top.
    expectVec3Near(stats.centroid, {1.0f, 0.5f, 0.0f});

    // Without a duration the speeds are 0 but everything else stands.
    const auto timeless = computeGestureStats(rampPath(), motion, 0.0f, kRoomWidth, kRoomHeight, kRoomDepth);
    EXPECT_EQ(timeless.averageSpeed, 0.0f);
    EXPECT_EQ(timeless.peakSpeed, 0.0f);
    EXPECT_NEAR(timeless.pathLength, 4.0f, 1e-4f);
    EXPECT_NEAR(timeless.ascent, 2.0f, 1e-4f);
    expectVec3Near(timeless.centroid, stats.centroid);
}

TEST(TrajectoryStats, GestureThatGoesThereAndBack)
{
    const std::vector<MotionNode> motion{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
    const auto stats = computeGestureStats(rampPath(), motion, 2.0f, kRoomWidth, kRoomHeight, kRoomDepth);
    // The path length counts the ramp once, although it is travelled twice; climb, fall and speed
    // follow the actual travel.
    EXPECT_NEAR(stats.pathLength, 4.0f, 1e-4f);
    EXPECT_NEAR(stats.ascent, 2.0f, 1e-4f);
    EXPECT_NEAR(stats.descent, 2.0f, 1e-4f);
    EXPECT_NEAR(stats.averageSpeed, 4.0f, 1e-4f); // 8 m in 2 s
    EXPECT_NEAR(stats.peakSpeed, 4.0f, 1e-4f);
}

TEST(TrajectoryStats, GestureWithoutHorizontalPath)
{
    const auto none =
        computeGestureStats(TrajectoryPath{}, makeDefaultMotion(), 2.0f, kRoomWidth, kRoomHeight, kRoomDepth);
    EXPECT_EQ(none.pathLength, 0.0f);
    EXPECT_EQ(none.averageSpeed, 0.0f);
    expectVec3Near(none.centroid, {0.0f, 0.0f, 0.0f});

    const Vec3 p{0.5f, 1.0f, -0.5f};
    const auto single = computeGestureStats(buildTrajectoryPath({{p, p, p, false, false}}), makeDefaultMotion(), 2.0f,
                                            kRoomWidth, kRoomHeight, kRoomDepth);
    EXPECT_EQ(single.pathLength, 0.0f);
    EXPECT_EQ(single.ascent, 0.0f);
    EXPECT_EQ(single.peakSpeed, 0.0f);
    // Nothing moves, yet the centroid is still the node's place, scaled by (2, 1, 2).
    expectVec3Near(single.centroid, {1.0f, 1.0f, -1.0f});
}
