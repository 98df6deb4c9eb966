/*
 * Converts path nodes to the elevation view's flat form and back. The list versions keep count and
 * order, so an index means the same node on both sides.
 */
#include "editor/views/gesture_editor/elevation/ElevationNode.h"

namespace qv::orvela
{
ElevationNode toElevationNode(const core::TrajectoryNode& node)
{
    // The values follow the struct's field order, in which the height y comes last, after the two
    // flags.
    return {node.position.x,  node.position.z,         node.handleIn.x,          node.handleIn.z, node.handleOut.x,
            node.handleOut.z, node.handleInCustomised, node.handleOutCustomised, node.position.y};
}

core::TrajectoryNode toTrajectoryNode(const ElevationNode& node)
{
    core::TrajectoryNode result;
    result.position = {node.x, node.y, node.z};
    // A handle's height is lost on a round trip: (0.2, 0.5, 0.1) comes back as (0.2, 0, 0.1).
    result.handleIn = {node.handleInX, 0.0f, node.handleInZ};
    result.handleOut = {node.handleOutX, 0.0f, node.handleOutZ};
    result.handleInCustomised = node.handleInCustomised;
    result.handleOutCustomised = node.handleOutCustomised;
    return result;
}

std::vector<ElevationNode> toElevationNodes(const std::vector<core::TrajectoryNode>& nodes)
{
    std::vector<ElevationNode> result;
    result.reserve(nodes.size());
    for (const auto& node : nodes)
        result.push_back(toElevationNode(node));
    return result;
}

std::vector<core::TrajectoryNode> toTrajectoryNodes(const std::vector<ElevationNode>& nodes)
{
    std::vector<core::TrajectoryNode> result;
    result.reserve(nodes.size());
    for (const auto& node : nodes)
        result.push_back(toTrajectoryNode(node));
    return result;
}
} // namespace qv::orvela
