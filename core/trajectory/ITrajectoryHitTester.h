#pragma once

#include "core/model/TrajectoryNode.h"
#include "core/trajectory/ViewPoint.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace qv::orvela::core
{

/** Finds the node or handle of a path under the mouse in the top view. Distances are measured
    in view pixels. Message thread. */
class ITrajectoryHitTester
{
public:
    virtual ~ITrajectoryHitTester() = default;

    /** The node drawn within 9 pixels of point, searching from the last node backwards so that
        the most recently added of overlapping nodes wins; empty when none is that close. */
    virtual std::optional<std::size_t> hitNode(const std::vector<TrajectoryNode>& nodes, ViewPoint point) const = 0;

    /** Which existing handle of the node at index lies within 8 pixels of point: true for the
        out handle (tried first), false for the in handle; empty for neither or an invalid index. */
    virtual std::optional<bool> hitHandle(const std::vector<TrajectoryNode>& nodes, std::size_t index,
                                          ViewPoint point) const = 0;
};

} // namespace qv::orvela::core
