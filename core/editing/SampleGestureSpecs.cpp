/*
 * Builds the demonstration gestures from fixed numbers: a name, a sound file, a key, a path, and
 * curves for motion and width. The loop is placed node by node with its own handles, while the
 * other paths are lists of points run through the path editor. Time and path fraction are kept
 * apart, so a gesture's speed comes from its motion curve and not from the spacing of its points.
 */
#include "core/editing/SampleGestureSpecs.h"

#include "core/model/DefaultNodeLists.h"
#include "core/trajectory/TrajectoryEditor.h"

namespace qv::orvela::core
{
namespace
{

// A hand-placed node: the loop's handles are set so that four cubic segments make a circle.
TrajectoryNode customisedNode(Vec3 position, Vec3 handleIn, Vec3 handleOut)
{
    return {position, handleIn, handleOut, true, true};
}

// A loop of radius 0.55 around the listener starting straight ahead, drawn as a Bezier circle
// (handle distance 0.55 x 0.5523), rising and falling as it goes round.
std::vector<TrajectoryNode> makeBeeTrajectory()
{
    constexpr float r = 0.55f;
    constexpr float k = 0.3038f;
    // Handles are positions in the room, not offsets from their node. The fifth node repeats the
    // first one's position to close the loop; no segment follows it, so its outgoing handle simply
    // sits on the node.
    return {customisedNode({0.0f, 0.0f, -r}, {-k, 0.0f, -r}, {k, 0.0f, -r}),
            customisedNode({r, 0.35f, 0.0f}, {r, 0.0f, -k}, {r, 0.0f, k}),
            customisedNode({0.0f, 0.12f, r}, {k, 0.0f, r}, {-k, 0.0f, r}),
            customisedNode({-r, -0.2f, 0.0f}, {-r, 0.0f, k}, {-r, 0.0f, -k}),
            customisedNode({0.0f, 0.0f, -r}, {-k, 0.0f, -r}, {0.0f, 0.0f, -r})};
}

SampleGestureSpec makeBee()
{
    // The loop is quick at both ends and lingers between: from time 0.22 to 0.72 the path fraction
    // only goes from 0.3 to 0.55, a quarter of the path in half the time.
    return {"Bee",
            "bee.wav",
            60,
            makeBeeTrajectory(),
            {{0.0f, 0.0f}, {0.22f, 0.3f}, {0.5f, 0.45f}, {0.72f, 0.55f}, {1.0f, 1.0f}},
            makeDefaultStereoWidth()};
}

SampleGestureSpec makeHelicopter()
{
    // A slow approach, a fast pass and a slow departure: the middle 0.3 of the time covers 0.7 of
    // the path (0.15 to 0.85), the 0.35 on either side only 0.15 each.
    return {"Helicopter",
            "helicopter.wav",
            61,
            trajectoryFromPoints(
                {{-0.92f, 0.72f, 0.88f}, {-0.35f, 0.5f, 0.3f}, {0.2f, 0.22f, -0.3f}, {0.95f, -0.05f, -0.92f}}),
            {{0.0f, 0.0f}, {0.35f, 0.15f}, {0.65f, 0.85f}, {1.0f, 1.0f}},
            makeDefaultStereoWidth()};
}

SampleGestureSpec makeBouncingBall()
{
    return {"Bouncing Ball",         "bouncing-ball.wav", 62,
            makeBuiltInTrajectory(), makeDefaultMotion(), makeDefaultStereoWidth()};
}

SampleGestureSpec makeWindChimes()
{
    // The path stays within a small region, so much of the change comes from the width, which
    // swings from 20 to 150 degrees, back to 90 and up to 140.
    return {"Wind Chimes",
            "wind-chimes.wav",
            63,
            trajectoryFromPoints({{0.45f, 0.55f, -0.6f}, {0.6f, 0.62f, -0.35f}, {0.4f, 0.5f, -0.15f}}),
            {{0.0f, 0.0f}, {0.45f, 0.3f}, {1.0f, 1.0f}},
            {{0.0f, 20.0f}, {0.35f, 150.0f}, {0.7f, 90.0f}, {1.0f, 140.0f}}};
}

// The motion runs backwards twice, so the waves wash to and fro along the shore line.
SampleGestureSpec makeOceanWaves()
{
    return {"Ocean Waves",
            "ocean-waves.wav",
            64,
            trajectoryFromPoints(
                {{-0.9f, -0.55f, -0.35f}, {-0.3f, -0.6f, -0.75f}, {0.35f, -0.6f, -0.75f}, {0.9f, -0.55f, -0.35f}}),
            {{0.0f, 0.15f}, {0.3f, 0.85f}, {0.55f, 0.2f}, {0.8f, 0.9f}, {1.0f, 0.4f}},
            {{0.0f, 170.0f}, {0.4f, 120.0f}, {0.75f, 175.0f}, {1.0f, 150.0f}}};
}

} // namespace

std::vector<SampleGestureSpec> makeSampleGestureSpecs()
{
    // Keys are written in each maker, not derived from the position here, so reordering this list
    // does not renumber them.
    return {makeBee(), makeHelicopter(), makeBouncingBall(), makeWindChimes(), makeOceanWaves()};
}

std::vector<TrajectoryNode> makeBuiltInTrajectory()
{
    constexpr float floor = -0.85f;
    // Floor points alternate with peaks that rise 1.4, 1.03, 0.55, 0.3 and 0.13 above the floor.
    // The last two points are both on the floor, so the ball rolls from x 0.011 to 0.9 without a
    // bounce.
    return trajectoryFromPoints({{-0.857f, floor, 0.476f},
                                 {-0.72f, 0.55f, 0.4f},
                                 {-0.576f, floor, 0.32f},
                                 {-0.468f, 0.18f, 0.26f},
                                 {-0.364f, floor, 0.202f},
                                 {-0.283f, -0.3f, 0.157f},
                                 {-0.202f, floor, 0.112f},
                                 {-0.14f, -0.55f, 0.078f},
                                 {-0.079f, floor, 0.044f},
                                 {-0.034f, -0.72f, 0.019f},
                                 {0.011f, floor, -0.006f},
                                 {0.9f, floor, -0.5f}});
}

std::vector<TrajectoryNode> trajectoryFromPoints(const std::vector<Vec3>& points)
{
    const TrajectoryEditor editor;
    std::vector<TrajectoryNode> nodes;
    nodes.reserve(points.size());
    // The growing list carries all the state between appends, so the points must go in path order.
    // No points give an empty path.
    for (const Vec3& point : points)
        editor.appendNode(nodes, point);
    return nodes;
}

} // namespace qv::orvela::core
