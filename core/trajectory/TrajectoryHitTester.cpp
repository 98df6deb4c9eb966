/*
 * Finds the node or handle under a pixel position. Both tests go through isWithin, which projects
 * the normalised point with the viewport and compares distances in pixels, so the pick radius does
 * not change with the view's scale.
 */
#include "core/trajectory/TrajectoryHitTester.h"

#include "core/scene/SceneMaths.h"
#include "core/trajectory/ITrajectoryEditor.h"

namespace qv::orvela::core
{

TrajectoryHitTester::TrajectoryHitTester(INormalizedViewport* viewport_, IFactory& factory)
    : viewport(viewport_),
      editor(factory.createTrajectoryEditor())
{
}

std::optional<std::size_t> TrajectoryHitTester::hitNode(const std::vector<TrajectoryNode>& nodes, ViewPoint point) const
{
    // Runs from the last node to the first, so the higher index wins where nodes overlap.
    // Decrementing inside the condition lets the unsigned index reach 0.
    for (std::size_t i = nodes.size(); i-- > 0;)
        if (isWithin(nodes[i].position, point, kNodeRadiusPixels))
            return i;
    return std::nullopt;
}

std::optional<bool> TrajectoryHitTester::hitHandle(const std::vector<TrajectoryNode>& nodes, std::size_t index,
                                                   ViewPoint point) const
{
    if (index >= nodes.size())
        return std::nullopt;
    // The outgoing handle is tested first and wins where both overlap. The editor is asked first
    // so that a handle it does not report is never picked.
    if (editor->hasHandle(nodes, index, true) && isWithin(nodes[index].handleOut, point, kHandleRadiusPixels))
        return true;
    if (editor->hasHandle(nodes, index, false) && isWithin(nodes[index].handleIn, point, kHandleRadiusPixels))
        return false;
    return std::nullopt;
}

bool TrajectoryHitTester::isWithin(Vec3 normalised, ViewPoint point, float radiusPixels) const
{
    return distance2D(viewport->toView(normalised), point) <= radiusPixels;
}

} // namespace qv::orvela::core
