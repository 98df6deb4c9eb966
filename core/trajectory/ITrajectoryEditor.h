#pragma once

#include "core/model/TrajectoryNode.h"
#include "core/model/Vec3.h"

#include <cstddef>
#include <vector>

namespace qv::orvela::core
{

/** The edits of a drawn path, applied in place to a node list. Handles are written on the
    ground plane (y = 0); node heights change only when a node is appended.
    A handle exists only where the node has a neighbour on that side: handleIn for every node
    but the first, handleOut for every node but the last. Its default lies one third of the way
    from the node towards that neighbour. An index that addresses no node, or a handle that does
    not exist, leaves the list unchanged. Stateless; any thread. */
class ITrajectoryEditor
{
public:
    virtual ~ITrajectoryEditor() = default;

    /** Adds a node at position (height included); the segment from the previous last node is
        made straight, overwriting that node's out handle even if it was placed by hand. */
    virtual void appendNode(std::vector<TrajectoryNode>& nodes, Vec3 position) const = 0;

    /** Erases a node; when it had neighbours on both sides, the segment now joining them is made
        straight, dropping any hand-placed handles between them. */
    virtual void removeNode(std::vector<TrajectoryNode>& nodes, std::size_t index) const = 0;

    /** Moves a node across the floor plan (its height stays). Its hand-placed handles travel with
        it; every other handle next to it, its own and its neighbours', returns to its default. */
    virtual void moveNode(std::vector<TrajectoryNode>& nodes, std::size_t index, Vec3 position) const = 0;

    /** Places a handle by hand at (point.x, 0, point.z) and marks it customised. */
    virtual void setHandle(std::vector<TrajectoryNode>& nodes, std::size_t index, bool isOut, Vec3 point) const = 0;

    /** Returns a handle to its default and clears its customised mark. */
    virtual void resetHandle(std::vector<TrajectoryNode>& nodes, std::size_t index, bool isOut) const = 0;

    /** Whether the node at index has a handle on that side. */
    virtual bool hasHandle(const std::vector<TrajectoryNode>& nodes, std::size_t index, bool isOut) const = 0;

    /** The default of a handle, on the ground plane; for a handle that does not exist, the node's
        own position at height 0 (where a lone node's handles sit). */
    virtual Vec3 getDefaultHandle(const std::vector<TrajectoryNode>& nodes, std::size_t index, bool isOut) const = 0;
};

} // namespace qv::orvela::core
