/*
 * Pins the built-in sample gestures to their exact data: names, sound files, keys, motion and
 * width curves, and flight paths. The tests take a fresh list from makeSampleGestureSpecs and pick
 * gestures by index, so the order of that list matters as much as its content. Paths made from
 * plain points are checked by a shared helper that works out the expected handles, while the
 * hand-shaped loop is compared node by node.
 */
#include "core/editing/SampleGestureSpecs.h"

#include "core/model/DefaultNodeLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qv::orvela::core;

namespace
{

// The tolerance applies to each axis by itself and absorbs the rounding of thirds and of expected
// values given to four decimals.
void expectPointNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A path built by appending points: positions as given, every segment straight, nothing customised.
void expectAppendedPath(const std::vector<TrajectoryNode>& nodes, const std::vector<Vec3>& points)
{
    // A mismatch returns from this helper before the loop could index points past its end; the
    // calling test goes on.
    ASSERT_EQ(nodes.size(), points.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        SCOPED_TRACE("node " + std::to_string(i));
        EXPECT_EQ(nodes[i].position, points[i]);
        EXPECT_FALSE(nodes[i].handleInCustomised);
        EXPECT_FALSE(nodes[i].handleOutCustomised);
        // Only handles that face a segment are checked, so the first node's handleIn and the last
        // node's handleOut are left out here.
        if (i + 1 < nodes.size())
        {
            const Vec3 a = points[i];
            const Vec3 b = points[i + 1];
            // Handles are positions, not offsets, at one and two thirds of the segment, with y at
            // 0 whatever the nodes' heights. Between x = -0.92 and x = -0.35 they stand at -0.73
            // and -0.54.
            expectPointNear(nodes[i].handleOut, {a.x + (b.x - a.x) / 3.0f, 0.0f, a.z + (b.z - a.z) / 3.0f});
            expectPointNear(nodes[i + 1].handleIn,
                            {a.x + 2.0f * (b.x - a.x) / 3.0f, 0.0f, a.z + 2.0f * (b.z - a.z) / 3.0f});
        }
    }
}

} // namespace

TEST(SampleGestureSpecs, FiveGesturesOnConsecutiveKeysBelowA4)
{
    struct Expected
    {
        std::string name;
        std::string soundFile;
        int key;
    };
    // Row i is compared with spec i, so a reordered list fails even if every gesture is still
    // there.
    const std::vector<Expected> table{{"Bee", "bee.wav", 60},
                                      {"Helicopter", "helicopter.wav", 61},
                                      {"Bouncing Ball", "bouncing-ball.wav", 62},
                                      {"Wind Chimes", "wind-chimes.wav", 63},
                                      {"Ocean Waves", "ocean-waves.wav", 64}};
    const std::vector<SampleGestureSpec> specs = makeSampleGestureSpecs();
    ASSERT_EQ(specs.size(), table.size());
    for (std::size_t i = 0; i < specs.size(); ++i)
    {
        EXPECT_EQ(specs[i].name, table[i].name);
        EXPECT_EQ(specs[i].soundFile, table[i].soundFile);
        EXPECT_EQ(specs[i].key, table[i].key);
    }
}

TEST(SampleGestureSpecs, MotionAndWidthCurvesMatchTheirDesign)
{
    const std::vector<SampleGestureSpec> specs = makeSampleGestureSpecs();
    // The loop below indexes the five-row tables by spec, so another count must end the test
    // first.
    ASSERT_EQ(specs.size(), 5u);
    const std::vector<std::vector<MotionNode>> motion{
        {{0.0f, 0.0f}, {0.22f, 0.3f}, {0.5f, 0.45f}, {0.72f, 0.55f}, {1.0f, 1.0f}},
        {{0.0f, 0.0f}, {0.35f, 0.15f}, {0.65f, 0.85f}, {1.0f, 1.0f}},
        makeDefaultMotion(),
        {{0.0f, 0.0f}, {0.45f, 0.3f}, {1.0f, 1.0f}},
        {{0.0f, 0.15f}, {0.3f, 0.85f}, {0.55f, 0.2f}, {0.8f, 0.9f}, {1.0f, 0.4f}}};
    const std::vector<std::vector<WidthNode>> width{makeDefaultStereoWidth(),
                                                    makeDefaultStereoWidth(),
                                                    makeDefaultStereoWidth(),
                                                    {{0.0f, 20.0f}, {0.35f, 150.0f}, {0.7f, 90.0f}, {1.0f, 140.0f}},
                                                    {{0.0f, 170.0f}, {0.4f, 120.0f}, {0.75f, 175.0f}, {1.0f, 150.0f}}};
    for (std::size_t i = 0; i < specs.size(); ++i)
    {
        EXPECT_EQ(specs[i].motion, motion[i]) << specs[i].name;
        EXPECT_EQ(specs[i].width, width[i]) << specs[i].name;
    }

    // Ocean Waves runs backwards along its path twice.
    const std::vector<MotionNode>& waves = specs[4].motion;
    int backwardSteps = 0;
    // Positions 0.15, 0.85, 0.2, 0.9, 0.4 fall twice: from 0.85 to 0.2 and from 0.9 to 0.4.
    for (std::size_t i = 1; i < waves.size(); ++i)
        backwardSteps += waves[i].position < waves[i - 1].position ? 1 : 0;
    EXPECT_EQ(backwardSteps, 2);
}

TEST(SampleGestureSpecs, BeeFliesAHandShapedLoopAroundTheListener)
{
    // The trajectory is copied out because the list of specs is a temporary that ends with this
    // statement.
    const std::vector<TrajectoryNode> bee = makeSampleGestureSpecs().at(0).trajectory;
    const float r = 0.55f;
    // Distance of a handle from its node, measured along the direction of flight in x and z.
    const float k = 0.3038f;
    // Position, handleIn, handleOut, then the two customised flags. The last node repeats the
    // first position to close the loop, and its handleOut rests on the node because no segment
    // follows. Heights vary between nodes, yet the handles keep y at 0.
    const std::vector<TrajectoryNode> expected{{{0.0f, 0.0f, -r}, {-k, 0.0f, -r}, {k, 0.0f, -r}, true, true},
                                               {{r, 0.35f, 0.0f}, {r, 0.0f, -k}, {r, 0.0f, k}, true, true},
                                               {{0.0f, 0.12f, r}, {k, 0.0f, r}, {-k, 0.0f, r}, true, true},
                                               {{-r, -0.2f, 0.0f}, {-r, 0.0f, k}, {-r, 0.0f, -k}, true, true},
                                               {{0.0f, 0.0f, -r}, {-k, 0.0f, -r}, {0.0f, 0.0f, -r}, true, true}};
    EXPECT_EQ(bee, expected);
}

TEST(SampleGestureSpecs, AppendedPathsHaveHandlesAtThirdsOfEachSegment)
{
    const std::vector<SampleGestureSpec> specs = makeSampleGestureSpecs();
    ASSERT_EQ(specs.size(), 5u);
    {
        SCOPED_TRACE("Helicopter");
        expectAppendedPath(
            specs[1].trajectory,
            {{-0.92f, 0.72f, 0.88f}, {-0.35f, 0.5f, 0.3f}, {0.2f, 0.22f, -0.3f}, {0.95f, -0.05f, -0.92f}});
        // A value worked out by hand, independent of the helper's formula: z is 0.88 + 2 * (0.3 -
        // 0.88) / 3, about 0.4933.
        expectPointNear(specs[1].trajectory[1].handleIn, {-0.54f, 0.0f, 0.4933f});
    }
    {
        SCOPED_TRACE("Wind Chimes");
        expectAppendedPath(specs[3].trajectory, {{0.45f, 0.55f, -0.6f}, {0.6f, 0.62f, -0.35f}, {0.4f, 0.5f, -0.15f}});
    }
    {
        SCOPED_TRACE("Ocean Waves");
        expectAppendedPath(
            specs[4].trajectory,
            {{-0.9f, -0.55f, -0.35f}, {-0.3f, -0.6f, -0.75f}, {0.35f, -0.6f, -0.75f}, {0.9f, -0.55f, -0.35f}});
    }
}

TEST(SampleGestureSpecs, BouncingBallBouncesOnTheFloorWithFallingPeaks)
{
    // Every even index is on the floor at y = -0.85, and the peaks between them fall: 0.55, 0.18,
    // -0.3, -0.55, -0.72. The last two points are both on the floor, so the path ends without a
    // bounce.
    const std::vector<Vec3> points{{-0.857f, -0.85f, 0.476f}, {-0.72f, 0.55f, 0.4f},     {-0.576f, -0.85f, 0.32f},
                                   {-0.468f, 0.18f, 0.26f},   {-0.364f, -0.85f, 0.202f}, {-0.283f, -0.3f, 0.157f},
                                   {-0.202f, -0.85f, 0.112f}, {-0.14f, -0.55f, 0.078f},  {-0.079f, -0.85f, 0.044f},
                                   {-0.034f, -0.72f, 0.019f}, {0.011f, -0.85f, -0.006f}, {0.9f, -0.85f, -0.5f}};
    const std::vector<TrajectoryNode> ball = makeBuiltInTrajectory();
    expectAppendedPath(ball, points);
    // The third sample must use this same path, so a change to one without the other fails here.
    EXPECT_EQ(makeSampleGestureSpecs().at(2).trajectory, ball);
}

TEST(SampleGestureSpecs, TrajectoryFromPointsOfNoneOrOnePoint)
{
    EXPECT_TRUE(trajectoryFromPoints({}).empty());
    const std::vector<TrajectoryNode> one = trajectoryFromPoints({{0.3f, 0.6f, -0.2f}});
    ASSERT_EQ(one.size(), 1u);
    // With no neighbour to aim at, both handles take the point's x and z, but y is 0 and not the
    // point's 0.6.
    EXPECT_EQ(one[0], (TrajectoryNode{{0.3f, 0.6f, -0.2f}, {0.3f, 0.0f, -0.2f}, {0.3f, 0.0f, -0.2f}, false, false}));
}
