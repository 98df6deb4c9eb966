#include "core/rendering/TrajectoryRenderPositions.h"

#include "core/model/DefaultNodeLists.h"
#include "core/trajectory/TrajectoryGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

// Its own namespace keeps the using-directive from the other test files compiled in the same
// batch, whose fixtures share names with the core's classes.
namespace trajectory_render_positions_test
{

using namespace qv::orvela::core;

namespace
{

// A straight path across the room from the left wall to the right wall, 1 m ahead in a room of
// 4 x 2 x 4 m, so that a path fraction f sits at x = 4f - 2 m, z = -1 m.
TrajectoryPath acrossTheFront()
{
    TrajectoryNode left{{-1.0f, 0.0f, -0.5f}, {-1.0f, 0.0f, -0.5f}, {-1.0f / 3.0f, 0.0f, -0.5f}, false, false};
    TrajectoryNode right{{1.0f, 0.0f, -0.5f}, {1.0f / 3.0f, 0.0f, -0.5f}, {1.0f, 0.0f, -0.5f}, false, false};
    return buildTrajectoryPath({left, right});
}

constexpr float kWidth = 4.0f;
constexpr float kHeight = 2.0f;
constexpr float kDepth = 4.0f;

// The direction of a source at x metres across the front, 1 m ahead, worked out independently.
RenderPosition frontSourceAt(double xMetres)
{
    double azimuth = std::atan2(xMetres, 1.0) * 180.0 / M_PI;
    if (azimuth < 0.0)
        azimuth += 360.0;
    return {static_cast<float>(azimuth), 0.0f, static_cast<float>(std::sqrt(xMetres * xMetres + 1.0))};
}

void expectPosition(const RenderPosition& actual, const RenderPosition& expected)
{
    EXPECT_NEAR(actual.azimuthDeg, expected.azimuthDeg, 2e-3f);
    EXPECT_NEAR(actual.elevationDeg, expected.elevationDeg, 2e-3f);
    EXPECT_NEAR(actual.distance, expected.distance, 1e-4f);
}

bool samePosition(const RenderPosition& a, const RenderPosition& b)
{
    return a.azimuthDeg == b.azimuthDeg && a.elevationDeg == b.elevationDeg && a.distance == b.distance;
}

void expectTailHoldsLastBlock(const std::vector<RenderPosition>& positions, size_t blocks)
{
    ASSERT_EQ(positions.size(), blocks + kRenderTailBlocks);
    for (size_t i = blocks; i < positions.size(); ++i)
        EXPECT_TRUE(samePosition(positions[i], positions[blocks - 1])) << "tail entry " << i;
}

} // namespace

TEST(TrajectoryRenderPositions, OnePositionPerStartedBlockPlusTheTail)
{
    struct Case
    {
        size_t frames;
        size_t expected;
    };
    const Case cases[] = {{0, 0}, {1, 69}, {255, 69}, {256, 69}, {257, 70}, {512, 70}, {48000, 188 + 68}};
    const auto path = acrossTheFront();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.frames);
        EXPECT_EQ(computeRenderPositions(path, makeDefaultMotion(), kWidth, kHeight, kDepth, c.frames).size(),
                  c.expected);
        const auto stereo = computeStereoRenderPositions(path, makeDefaultMotion(), makeDefaultStereoWidth(), kWidth,
                                                         kHeight, kDepth, c.frames);
        EXPECT_EQ(stereo.first.size(), c.expected);
        EXPECT_EQ(stereo.second.size(), c.expected);
    }
}

namespace
{

// The farthest image source of orders 1 to 4 of a room, in metres from the listener at its
// centre, for a source up to 1.5 room sides out on each axis (as far as a path's handles reach):
// an image a rooms along the width lies at most (|a| + 1.5) widths across, and so on.
double farthestEchoMetres(double width, double height, double depth)
{
    double farthest = 0.0;
    for (int a = -4; a <= 4; ++a)
        for (int b = -4; b <= 4; ++b)
            for (int c = -4; c <= 4; ++c)
            {
                if (std::abs(a) + std::abs(b) + std::abs(c) > 4)
                    continue;
                const double x = (std::abs(a) + 1.5) * width;
                const double y = (std::abs(b) + 1.5) * height;
                const double z = (std::abs(c) + 1.5) * depth;
                farthest = std::max(farthest, std::sqrt(x * x + y * y + z * z));
            }
    return farthest;
}

// Blocks after the sound's last block until that echo of its last frame has reached the ears
// and rung out: the travel at 343 m/s and 48 kHz, the widest interaural difference (64 frames),
// the delay line's read (6) and a head response (256).
std::size_t blocksUntilTheFarthestEchoHasRungOut(double width, double height, double depth)
{
    const double frames = farthestEchoMetres(width, height, depth) / 343.0 * 48000.0 + 64.0 + 6.0 + 256.0;
    return static_cast<std::size_t>(std::ceil(frames / 256.0));
}

} // namespace

// The tail lasts until the farthest echo has sounded, in every room the editors allow, and no
// longer than the 68 blocks every room had where those suffice: a 30 m room's fourth-order
// echoes arrive up to 0.52 s after the sound, past a 68-block tail (0.36 s).
TEST(TrajectoryRenderPositions, TheTailLastsUntilTheRoomsFarthestEchoHasRungOut)
{
    struct Room
    {
        float width, height, depth;
    };
    std::vector<Room> rooms = {{4, 2, 4}, {30, 3, 3}, {3, 30, 3}, {3, 3, 30}, {30, 30, 1}, {29.999998f, 30, 30}};
    for (const float side : {1.0f, 5.0f, 10.0f, 20.0f, 21.0f, 23.0f, 25.0f, 27.0f, 30.0f})
        rooms.push_back({side, side, side});
    for (const Room& room : rooms)
    {
        SCOPED_TRACE(std::to_string(room.width) + " x " + std::to_string(room.height) + " x " +
                     std::to_string(room.depth) + " m");
        const std::size_t tail = renderTailBlocks(room.width, room.height, room.depth);
        const std::size_t needed = blocksUntilTheFarthestEchoHasRungOut(room.width, room.height, room.depth);
        EXPECT_GE(tail, needed);
        EXPECT_GE(tail, kRenderTailBlocks);
        const float largestSide = std::max({room.width, room.height, room.depth});
        if (largestSide <= 20.0f)
        {
            EXPECT_EQ(tail, kRenderTailBlocks) << "a room whose echoes die within 68 blocks renders as before";
        }
        if (room.width == room.height && room.height == room.depth)
        {
            EXPECT_LE(tail, std::max(needed + 1, kRenderTailBlocks)) << "a cube's tail is as long as it needs";
        }
    }
    EXPECT_EQ(renderTailBlocks(30.0f, 30.0f, 30.0f), 98u);

    // A damaged size never shortens the tail below the largest room's; none beyond it is needed,
    // as no line holds a longer delay.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(renderTailBlocks(nan, 1.0f, 1.0f), 98u);
    EXPECT_EQ(renderTailBlocks(1.0f, 1.0f, nan), 98u);
    EXPECT_EQ(renderTailBlocks(1000.0f, 1.0f, 1.0f), 98u);
    EXPECT_EQ(renderTailBlocks(-5.0f, -5.0f, -5.0f), kRenderTailBlocks);

    // Both forms of position list end with that tail, each holding its own last position.
    const auto path = acrossTheFront();
    const auto mono = computeRenderPositions(path, makeDefaultMotion(), 30.0f, 30.0f, 30.0f, 1000);
    const auto stereo = computeStereoRenderPositions(path, makeDefaultMotion(), {{0.0f, 0.0f}, {1.0f, 90.0f}}, 30.0f,
                                                     30.0f, 30.0f, 1000);
    for (const auto* positions : {&mono, &stereo.first, &stereo.second})
    {
        ASSERT_EQ(positions->size(), 4u + 98u);
        for (std::size_t i = 4; i < positions->size(); ++i)
            EXPECT_TRUE(samePosition((*positions)[i], (*positions)[3])) << "tail entry " << i;
    }
}

TEST(TrajectoryRenderPositions, EachBlockTakesThePositionAtItsCentreInTime)
{
    // Four blocks centred at playback times 1/8, 3/8, 5/8 and 7/8.
    const auto positions = computeRenderPositions(acrossTheFront(), makeDefaultMotion(), kWidth, kHeight, kDepth, 1024);
    ASSERT_EQ(positions.size(), 4u + kRenderTailBlocks);
    expectPosition(positions[0], frontSourceAt(-1.5));
    expectPosition(positions[1], frontSourceAt(-0.5));
    expectPosition(positions[2], frontSourceAt(0.5));
    expectPosition(positions[3], frontSourceAt(1.5));
    expectTailHoldsLastBlock(positions, 4);
}

TEST(TrajectoryRenderPositions, MotionCurveDecidesWhereAlongThePathEachBlockIs)
{
    // Across the whole path in the first half of the time, then resting at its end.
    const std::vector<MotionNode> motion{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}};
    const auto positions = computeRenderPositions(acrossTheFront(), motion, kWidth, kHeight, kDepth, 1024);
    ASSERT_EQ(positions.size(), 4u + kRenderTailBlocks);
    expectPosition(positions[0], frontSourceAt(-1.0));
    expectPosition(positions[1], frontSourceAt(1.0));
    expectPosition(positions[2], frontSourceAt(2.0));
    expectPosition(positions[3], frontSourceAt(2.0));
    expectTailHoldsLastBlock(positions, 4);
}

TEST(TrajectoryRenderPositions, ShortLastBlockSitsAtTheEndOfThePath)
{
    // 257 frames: the second block's centre lies past the sound's end and is held at time 1.
    const auto positions = computeRenderPositions(acrossTheFront(), makeDefaultMotion(), kWidth, kHeight, kDepth, 257);
    ASSERT_EQ(positions.size(), 2u + kRenderTailBlocks);
    expectPosition(positions[0], frontSourceAt(4.0 * (128.0 / 257.0) - 2.0));
    expectPosition(positions[1], frontSourceAt(2.0));
    expectTailHoldsLastBlock(positions, 2);
}

TEST(TrajectoryRenderPositions, HeightAndRoomSizeShapeTheDirection)
{
    // One node up at the ceiling, straight behind: 2 m up and 2.5 m back in a 6 x 4 x 5 m room.
    const Vec3 p{0.0f, 1.0f, 1.0f};
    const TrajectoryPath path = buildTrajectoryPath({{p, p, p, false, false}});
    const auto positions = computeRenderPositions(path, makeDefaultMotion(), 6.0f, 4.0f, 5.0f, 300);
    ASSERT_EQ(positions.size(), 2u + kRenderTailBlocks);
    const double distance = std::sqrt(2.0 * 2.0 + 2.5 * 2.5);
    for (const auto& position : positions)
        expectPosition(position, {180.0f, static_cast<float>(std::asin(2.0 / distance) * 180.0 / M_PI),
                                  static_cast<float>(distance)});
}

TEST(TrajectoryRenderPositions, EmptyPathPlacesTheSourceAtTheCentreOfTheHead)
{
    const auto positions = computeRenderPositions(TrajectoryPath{}, makeDefaultMotion(), kWidth, kHeight, kDepth, 600);
    ASSERT_EQ(positions.size(), 3u + kRenderTailBlocks);
    for (const auto& position : positions)
        EXPECT_TRUE(samePosition(position, RenderPosition{0.0f, 0.0f, 0.0f}));
}

TEST(TrajectoryRenderPositions, StereoWithoutWidthRendersBothChannelsAlongThePath)
{
    const auto path = acrossTheFront();
    const auto mono = computeRenderPositions(path, makeDefaultMotion(), kWidth, kHeight, kDepth, 1000);
    const auto stereo = computeStereoRenderPositions(path, makeDefaultMotion(), makeDefaultStereoWidth(), kWidth,
                                                     kHeight, kDepth, 1000);
    ASSERT_EQ(stereo.first.size(), mono.size());
    ASSERT_EQ(stereo.second.size(), mono.size());
    for (size_t i = 0; i < mono.size(); ++i)
    {
        EXPECT_TRUE(samePosition(stereo.first[i], mono[i])) << i;
        EXPECT_TRUE(samePosition(stereo.second[i], mono[i])) << i;
    }
}

TEST(TrajectoryRenderPositions, StereoWidthFollowsItsCurveAndEachChannelKeepsItsOwnTail)
{
    // A source resting 1 m ahead; the width opens from 0 to 180 degrees over the playback.
    const Vec3 p{0.0f, 0.0f, -0.5f};
    const TrajectoryPath path = buildTrajectoryPath({{p, p, p, false, false}});
    const std::vector<WidthNode> width{{0.0f, 0.0f}, {1.0f, 180.0f}};
    const auto stereo = computeStereoRenderPositions(path, makeDefaultMotion(), width, kWidth, kHeight, kDepth, 1024);
    ASSERT_EQ(stereo.first.size(), 4u + kRenderTailBlocks);

    // Block i is centred at time (2i + 1) / 8, so each source is turned by 90 * that degrees.
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const float half = 90.0f * (2.0f * static_cast<float>(i) + 1.0f) / 8.0f;
        expectPosition(stereo.first[i], {360.0f - half, 0.0f, 1.0f});
        expectPosition(stereo.second[i], {half, 0.0f, 1.0f});
    }
    expectTailHoldsLastBlock(stereo.first, 4);
    expectTailHoldsLastBlock(stereo.second, 4);
    EXPECT_FALSE(samePosition(stereo.first.back(), stereo.second.back()));
}

} // namespace trajectory_render_positions_test
