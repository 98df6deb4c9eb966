#pragma once

#include "core/model/TrajectoryNode.h"

#include <vector>

namespace qv::orvela::core
{

/** A view that draws and edits a path: the top view, or the elevation view (which changes only
    positions and heights). setNodes never notifies. Message thread only. */
class ITrajectoryView
{
public:
    /** Hears finished edits; it reads the result with getNodes. Not owned by the view. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The user finished an edit (mouse released, a node removed, the path cleared). */
        virtual void trajectoryEdited() = 0;
    };

    virtual ~ITrajectoryView() = default;

    /** The nodes the view shows. */
    virtual std::vector<TrajectoryNode> getNodes() const = 0;
    /** Shows these nodes, ends any drag and drops a selection that no longer exists. */
    virtual void setNodes(const std::vector<TrajectoryNode>& nodes) = 0;
    /** Adds a listener; null and a listener already present are ignored. */
    virtual void addListener(Listener* listener) = 0;
    /** Removes a listener; one that is not present is ignored. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core
