#pragma once

#include "core/model/Vec3.h"

namespace qv::orvela::core
{

/** One node of a gesture's drawn path, in room-normalised coordinates.
    The handles are absolute Bezier control points (not offsets from the node): handleIn shapes
    the segment arriving at this node, handleOut the segment leaving it. The customised flags
    mark handles placed by hand, which path editing then keeps instead of re-deriving. */
struct TrajectoryNode
{
    /** Where the path passes through this node. */
    Vec3 position{};
    /** Control point of the segment that ends at this node. */
    Vec3 handleIn{};
    /** Control point of the segment that starts at this node. */
    Vec3 handleOut{};
    /** True when handleIn was placed by hand. */
    bool handleInCustomised = false;
    /** True when handleOut was placed by hand. */
    bool handleOutCustomised = false;

    /** True when all nine floats are equal by IEEE comparison and both flags are equal. */
    friend bool operator==(const TrajectoryNode& a, const TrajectoryNode& b) noexcept
    {
        return a.position == b.position && a.handleIn == b.handleIn && a.handleOut == b.handleOut &&
               a.handleInCustomised == b.handleInCustomised && a.handleOutCustomised == b.handleOutCustomised;
    }
};

} // namespace qv::orvela::core
