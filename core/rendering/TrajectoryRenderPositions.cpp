/*
 * Turns a path and its motion curve into one head-relative direction and distance per render
 * block, for one source or for a stereo pair. Each block's centre time goes through the motion
 * curve to a fraction of the path, then to a room point and its spherical form. The last position
 * is then repeated for the room's tail. Both entry points share the same timing and tail helpers,
 * so their lists have equal lengths for equal input.
 */
#include "core/rendering/TrajectoryRenderPositions.h"

#include "core/trajectory/CurveEvaluation.h"
#include "core/trajectory/TrajectoryGeometry.h"

#include <algorithm>

namespace qv::orvela::core
{

namespace
{

std::size_t blockCount(std::size_t frameCount)
{
    // Rounds up without adding to frameCount first, so a huge count cannot wrap: 257 frames give 1
    // + 1 = 2 blocks, 512 give 2.
    return frameCount / kRenderBlockFrames + (frameCount % kRenderBlockFrames != 0 ? 1 : 0);
}

// Playback time (0..1) at the centre of block i, in single precision like the curves.
float blockCentreTime(std::size_t block, std::size_t frameCount)
{
    // Divides by frameCount, so callers must return early on zero frames.
    const float time =
        (static_cast<float>(block) + 0.5f) * static_cast<float>(kRenderBlockFrames) / static_cast<float>(frameCount);
    // The centre of a partly filled last block can lie past the end: 100 frames give 128 / 100 =
    // 1.28, held at 1.
    return std::min(time, 1.0f);
}

void appendTail(std::vector<RenderPosition>& positions, std::size_t tailBlocks)
{
    if (positions.empty())
        return;
    // Copied because insert must not be given a reference into the vector it grows.
    const RenderPosition last = positions.back();
    positions.insert(positions.end(), tailBlocks, last);
}

} // namespace

std::vector<RenderPosition> computeRenderPositions(const TrajectoryPath& path, const std::vector<MotionNode>& motion,
                                                   float widthMetres, float heightMetres, float depthMetres,
                                                   std::size_t frameCount)
{
    std::vector<RenderPosition> positions;
    if (frameCount == 0)
        return positions;
    const std::size_t blocks = blockCount(frameCount);
    const std::size_t tailBlocks = renderTailBlocks(widthMetres, heightMetres, depthMetres);
    positions.reserve(blocks + tailBlocks);
    for (std::size_t i = 0; i < blocks; ++i)
    {
        const float fraction = evaluateMotion(motion, blockCentreTime(i, frameCount));
        const Vec3 p = getPathPositionAt(path, fraction);
        positions.push_back(toSpherical(toRoomPoint(p, widthMetres, heightMetres, depthMetres)));
    }
    appendTail(positions, tailBlocks);
    return positions;
}

StereoRenderPositions computeStereoRenderPositions(const TrajectoryPath& path, const std::vector<MotionNode>& motion,
                                                   const std::vector<WidthNode>& widthNodes, float widthMetres,
                                                   float heightMetres, float depthMetres, std::size_t frameCount)
{
    StereoRenderPositions result;
    if (frameCount == 0)
        return result;
    const std::size_t blocks = blockCount(frameCount);
    const std::size_t tailBlocks = renderTailBlocks(widthMetres, heightMetres, depthMetres);
    result.first.reserve(blocks + tailBlocks);
    result.second.reserve(blocks + tailBlocks);
    for (std::size_t i = 0; i < blocks; ++i)
    {
        const float time = blockCentreTime(i, frameCount);
        const Vec3 p = getPathPositionAt(path, evaluateMotion(motion, time));
        // Width follows playback time, not the path fraction that the motion curve gives.
        const float widthDeg = evaluateStereoWidth(widthNodes, time);
        const auto sources = computeStereoSourcePoints(p, widthDeg, widthMetres, heightMetres, depthMetres);
        result.first.push_back(toSpherical(sources.first));
        result.second.push_back(toSpherical(sources.second));
    }
    appendTail(result.first, tailBlocks);
    appendTail(result.second, tailBlocks);
    return result;
}

} // namespace qv::orvela::core
