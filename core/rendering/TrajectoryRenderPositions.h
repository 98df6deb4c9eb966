#pragma once

#include "core/model/MotionNode.h"
#include "core/model/WidthNode.h"
#include "core/rendering/RenderPosition.h"
#include "core/trajectory/TrajectoryPath.h"
#include "core/units/ValueLimits.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qv::orvela::core
{

// The source positions of an offline binaural render: one per 256-frame block of the dry
// sound, followed by a tail in which the source rests at its final position while the room's
// response to the last frames dies away. The tail lasts until the farthest echo the room can
// give has reached the ears and rung out there, so a clip never ends on a cut-off echo.

/** Frames covered by one render position. */
inline constexpr std::size_t kRenderBlockFrames = 256;

/** The fewest copies of the final position appended after the sound's last block (17,408
    frames): the tail of every room whose echoes all die away within it. */
inline constexpr std::size_t kRenderTailBlocks = 68;

/** Frames the farthest echo of the largest room takes from the source to the ears: that of an
    image behind four walls of a room of kRoomSizeMetres' largest side, of a source as far out as
    a path's handles reach. It is the longest travel delay a source's delay line holds; the
    renderer, which sees both, checks at compile time that the two are the same. */
inline constexpr std::size_t kLongestEchoTravelFrames = 24749;

/** Frames an ear goes on sounding after the delayed sound that reaches it has ended: the widest
    interaural difference (64), the delay line's read reaching past the point it reads (6) and
    the head response (256). The renderer checks these at compile time too. */
inline constexpr std::size_t kEarRingFrames = 326;

/** Copies of the final position a render ends with in a room of the given sides in metres: the
    blocks in which the room's farthest echo reaches the ears and rings out, and never fewer than
    kRenderTailBlocks. Rooms up to about 20 m get those 68 blocks; the largest room gets 98. A
    side that is not a number counts as the largest, so a damaged size never shortens the tail. */
constexpr std::size_t renderTailBlocks(float widthMetres, float heightMetres, float depthMetres) noexcept
{
    // An image of a room lies no farther than the same image of the cube of the room's largest
    // side, and the cube's images lie farther in proportion to its side.
    const auto bounded = [](float metres)
    {
        return metres >= 0.0f ? std::min(metres, kRoomSizeMetres.highest)
                              : (metres < 0.0f ? 0.0f : kRoomSizeMetres.highest);
    };
    const float side = std::max(bounded(widthMetres), std::max(bounded(heightMetres), bounded(depthMetres)));
    const double travel = static_cast<double>(kLongestEchoTravelFrames) * side / kRoomSizeMetres.highest;
    std::size_t travelFrames = static_cast<std::size_t>(travel);
    if (static_cast<double>(travelFrames) < travel)
        ++travelFrames;
    const std::size_t blocks = (travelFrames + kEarRingFrames + kRenderBlockFrames - 1) / kRenderBlockFrames;
    return std::max(blocks, kRenderTailBlocks);
}

/** Positions of a mono source moving along the path by the motion curve over frameCount
    frames in a room of the given size in metres: ceil(frameCount / 256) blocks plus the room's
    tail (renderTailBlocks), or none for no frames. Each block takes the position at its centre
    in time. */
std::vector<RenderPosition> computeRenderPositions(const TrajectoryPath& path, const std::vector<MotionNode>& motion,
                                                   float widthMetres, float heightMetres, float depthMetres,
                                                   std::size_t frameCount);

/** Positions of the two sources of a stereo sound, split about the path point by the
    stereo-width curve (see computeStereoSourcePoints); same block layout and tail as the mono
    case, each list with its own final position. */
StereoRenderPositions computeStereoRenderPositions(const TrajectoryPath& path, const std::vector<MotionNode>& motion,
                                                   const std::vector<WidthNode>& widthNodes, float widthMetres,
                                                   float heightMetres, float depthMetres, std::size_t frameCount);

} // namespace qv::orvela::core
