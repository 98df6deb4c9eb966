#pragma once

#include "core/model/MotionNode.h"
#include "core/model/WidthNode.h"
#include "core/rendering/RenderPosition.h"
#include "core/trajectory/TrajectoryPath.h"

#include <cstddef>
#include <vector>

namespace qv::orvela::core
{

// The source positions of an offline binaural render: one per 256-frame block of the dry
// sound, followed by a tail in which the source rests at its final position while the room's
// response to the last frames dies away.

/** Frames covered by one render position. */
inline constexpr std::size_t kRenderBlockFrames = 256;

/** Copies of the final position appended after the sound's last block (17,408 frames). */
inline constexpr std::size_t kRenderTailBlocks = 68;

/** Positions of a mono source moving along the path by the motion curve over frameCount
    frames in a room of the given size in metres: ceil(frameCount / 256) blocks plus the tail,
    or none for no frames. Each block takes the position at its centre in time. */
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
