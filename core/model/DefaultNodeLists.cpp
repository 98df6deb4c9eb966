/*
 * Supplies the curves a gesture starts with, built afresh on each call, so a caller may move or
 * change its list without affecting another.
 */
#include "core/model/DefaultNodeLists.h"

namespace qv::orvela::core
{

std::vector<TrajectoryNode> makeDefaultTrajectory()
{
    const Vec3 inFrontOfListener{0.0f, 0.0f, -0.5f};
    return {TrajectoryNode{inFrontOfListener, inFrontOfListener, inFrontOfListener, false, false}};
}

std::vector<MotionNode> makeDefaultMotion()
{
    return {MotionNode{0.0f, 0.0f}, MotionNode{1.0f, 1.0f}};
}

std::vector<WidthNode> makeDefaultStereoWidth()
{
    return {WidthNode{0.0f, 0.0f}, WidthNode{1.0f, 0.0f}};
}

} // namespace qv::orvela::core
