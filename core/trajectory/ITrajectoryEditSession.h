#pragma once

#include "core/model/TrajectoryNode.h"
#include "core/trajectory/TrajectoryEditResult.h"
#include "core/trajectory/ViewPoint.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace qv::orvela::core
{

/** Turns the top view's mouse presses, drags and releases into path edits. The view keeps the
    node list and passes it in; the session edits it in place and answers what to redraw and when
    an edit is complete, so that the model sees one change per finished gesture of the mouse and
    nothing while a drag is under way. Message thread. */
class ITrajectoryEditSession
{
public:
    virtual ~ITrajectoryEditSession() = default;

    /** A press: on a handle of the selected node starts dragging it (alternate resets it); on a
        node selects it and starts moving it (alternate removes it); on empty space appends a node
        there and starts moving it, unless the path has kMaxPathNodes already (alternate does
        nothing). The view passes alternate while Shift is held. */
    virtual TrajectoryEditResult mouseDown(std::vector<TrajectoryNode>& nodes, ViewPoint point, bool alternate) = 0;

    /** Moves whatever the last press picked to the point; nothing without a press under way. */
    virtual TrajectoryEditResult mouseDrag(std::vector<TrajectoryNode>& nodes, ViewPoint point) = 0;

    /** Ends a drag, keeping the selection; reports a finished edit once if anything changed since
        the last report. */
    virtual TrajectoryEditResult mouseUp() = 0;

    /** Switches editing on or off; switching off drops the selection and reports a finished edit
        if one was pending. While off, mouse calls change nothing. */
    virtual TrajectoryEditResult setEnabled(bool enabled) = 0;

    /** Empties the list and reports the edit finished at once (the view's clear button); works
        whether or not editing is enabled. */
    virtual TrajectoryEditResult clearNodes(std::vector<TrajectoryNode>& nodes) = 0;

    /** Tells the session that the view was handed a new node list: any drag and pending edit are
        dropped, and the selection too if it no longer addresses a node. */
    virtual TrajectoryEditResult nodesReplaced(const std::vector<TrajectoryNode>& nodes) = 0;

    /** The selected node, if any. */
    virtual std::optional<std::size_t> getSelectedNode() const = 0;

    /** True while a press is moving a node or a handle. */
    virtual bool isDragging() const = 0;

    /** Whether the selected node has a handle on that side; false without a selection. */
    virtual bool selectedNodeHasHandle(const std::vector<TrajectoryNode>& nodes, bool isOut) const = 0;
};

} // namespace qv::orvela::core
