/*
 * Runs the press, drag and release cycle of path editing as a state machine over a selected index,
 * a drag mode and a flag for unreported changes. A press tries the selected node's handles, then
 * the nodes, then empty space, and sets the mode that later drags act on. The viewport turns
 * pixels into room coordinates, and the editor changes the caller's list. Edits raise the flag; a
 * release or a switch-off reports it once and lowers it.
 */
#include "core/trajectory/TrajectoryEditSession.h"

#include "core/units/ValueLimits.h"

namespace qv::orvela::core
{
namespace
{

constexpr TrajectoryEditResult kNothing{false, false, false};
constexpr TrajectoryEditResult kRepaintOnly{false, false, true};
constexpr TrajectoryEditResult kEdited{true, false, true};

} // namespace

TrajectoryEditSession::TrajectoryEditSession(INormalizedViewport* viewport_, IFactory& factory)
    : viewport(viewport_),
      editor(factory.createTrajectoryEditor()),
      hitTester(factory.createTrajectoryHitTester(viewport_))
{
}

TrajectoryEditResult TrajectoryEditSession::mouseDown(std::vector<TrajectoryNode>& nodes, ViewPoint point,
                                                      bool alternate)
{
    if (!enabled)
        return kNothing;
    // Handles go first, since one drawn close to a node could otherwise not be grabbed. An empty
    // optional passes the press on to the next test, whereas kNothing counts as handled and ends
    // it.
    if (const auto result = pressOnSelectedHandle(nodes, point, alternate))
        return *result;
    if (const auto result = pressOnNode(nodes, point, alternate))
        return *result;
    return pressOnEmptySpace(nodes, point, alternate);
}

TrajectoryEditResult TrajectoryEditSession::mouseDrag(std::vector<TrajectoryNode>& nodes, ViewPoint point)
{
    // A selection left over from a list the view has since swapped without telling us is ignored
    // rather than used to index past the end.
    if (!enabled || !selectedNode || dragMode == kDragNone || *selectedNode >= nodes.size())
        return kNothing;
    const Vec3 target = viewport->fromView(point);
    // With the node mode ruled out, only the two handle modes remain, so the comparison below
    // yields isOut directly.
    if (dragMode == kDragNode)
        editor->moveNode(nodes, *selectedNode, target);
    else
        editor->setHandle(nodes, *selectedNode, dragMode == kDragHandleOut, target);
    changed = true;
    return kEdited;
}

TrajectoryEditResult TrajectoryEditSession::mouseUp()
{
    if (!enabled)
        return kNothing;
    dragMode = kDragNone;
    // Read before it is cleared: a second release, or a click that only selected a node, then
    // reports no finished edit.
    const bool finished = changed;
    changed = false;
    return {false, finished, false};
}

TrajectoryEditResult TrajectoryEditSession::setEnabled(bool shouldBeEnabled)
{
    if (shouldBeEnabled == enabled)
        return kNothing;
    enabled = shouldBeEnabled;
    if (enabled)
        return kRepaintOnly;
    // mouseUp returns early while disabled, so a drag cut short here would never be reported by
    // its release; the pending change has to go out with this result.
    dropSelection();
    const bool finished = changed;
    changed = false;
    return {false, finished, true};
}

TrajectoryEditResult TrajectoryEditSession::clearNodes(std::vector<TrajectoryNode>& nodes)
{
    if (nodes.empty())
        return kNothing;
    nodes.clear();
    dropSelection();
    // The result below already reports the edit as finished; a flag left raised would make the
    // next mouseUp report it again.
    changed = false;
    return {true, true, true};
}

TrajectoryEditResult TrajectoryEditSession::nodesReplaced(const std::vector<TrajectoryNode>& nodes)
{
    dragMode = kDragNone;
    // The pending changes belonged to the old list, so a later release must not report them
    // against the new one.
    changed = false;
    if (selectedNode && *selectedNode >= nodes.size())
        selectedNode.reset();
    return kRepaintOnly;
}

std::optional<std::size_t> TrajectoryEditSession::getSelectedNode() const
{
    return selectedNode;
}

bool TrajectoryEditSession::isDragging() const
{
    return dragMode != kDragNone;
}

bool TrajectoryEditSession::selectedNodeHasHandle(const std::vector<TrajectoryNode>& nodes, bool isOut) const
{
    return selectedNode && editor->hasHandle(nodes, *selectedNode, isOut);
}

std::optional<TrajectoryEditResult> TrajectoryEditSession::pressOnSelectedHandle(std::vector<TrajectoryNode>& nodes,
                                                                                 ViewPoint point, bool alternate)
{
    if (!selectedNode)
        return std::nullopt;
    const std::optional<bool> isOut = hitTester->hitHandle(nodes, *selectedNode, point);
    if (!isOut)
        return std::nullopt;
    if (!alternate)
    {
        // Grabbing a handle alters neither list nor selection, so nothing is redrawn, and changed
        // stays as it was until the first drag.
        dragMode = *isOut ? kDragHandleOut : kDragHandleIn;
        return kNothing;
    }
    editor->resetHandle(nodes, *selectedNode, *isOut);
    changed = true;
    return kEdited;
}

std::optional<TrajectoryEditResult> TrajectoryEditSession::pressOnNode(std::vector<TrajectoryNode>& nodes,
                                                                       ViewPoint point, bool alternate)
{
    const std::optional<std::size_t> hit = hitTester->hitNode(nodes, point);
    if (!hit)
        return std::nullopt;
    if (!alternate)
    {
        selectedNode = hit;
        dragMode = kDragNode;
        return kRepaintOnly;
    }
    editor->removeNode(nodes, *hit);
    // Later nodes move down by one, so a kept index could address another node: with node 3
    // selected, removing node 1 puts it at index 2.
    dropSelection();
    changed = true;
    return kEdited;
}

TrajectoryEditResult TrajectoryEditSession::pressOnEmptySpace(std::vector<TrajectoryNode>& nodes, ViewPoint point,
                                                              bool alternate)
{
    // A room file holds no more nodes than this in a path, and a path never gets more.
    if (alternate || nodes.size() >= kMaxPathNodes)
        return kNothing;
    // fromView puts the new node at height 0: the top view draws the floor plan, not heights.
    editor->appendNode(nodes, viewport->fromView(point));
    // Taken after the append so that it addresses the new node: a list grown from 3 to 4 nodes
    // gives 3.
    selectedNode = nodes.size() - 1;
    dragMode = kDragNode;
    // A click without any drag has already added a node, so its release must report an edit.
    changed = true;
    return kEdited;
}

void TrajectoryEditSession::dropSelection()
{
    selectedNode.reset();
    dragMode = kDragNone;
}

} // namespace qv::orvela::core
