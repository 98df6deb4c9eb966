#pragma once

#include "core/model/TrajectoryNode.h"
#include "core/model/Vec3.h"

#include <cstddef>
#include <vector>

namespace qv::orvela::core::fixtures
{

/** Nodes joined by straight segments: each handle a third of the way towards its neighbour, as
    the path editor places them, so every segment is sampled at an even pace. */
inline std::vector<TrajectoryNode> straightPath(const std::vector<Vec3>& positions)
{
    std::vector<TrajectoryNode> nodes;
    for (const auto& p : positions)
        nodes.push_back({p, {p.x, 0.0f, p.z}, {p.x, 0.0f, p.z}, false, false});
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i)
    {
        const Vec3 a = nodes[i].position;
        const Vec3 b = nodes[i + 1].position;
        nodes[i].handleOut = {a.x + (b.x - a.x) / 3.0f, 0.0f, a.z + (b.z - a.z) / 3.0f};
        nodes[i + 1].handleIn = {a.x + 2.0f * (b.x - a.x) / 3.0f, 0.0f, a.z + 2.0f * (b.z - a.z) / 3.0f};
    }
    return nodes;
}

} // namespace qv::orvela::core::fixtures
