/*
 * Edits a path's node list in place and keeps its handles in step with the node positions. Default
 * handles lie on the straight line to the neighbour, at height 0, and are recomputed when either
 * end moves; customised ones are shifted along with their own node. Appending a node or removing
 * an inner one rebuilds a whole segment, while moving refreshes single handles according to their
 * customised flags. No state is kept between calls.
 */
#include "core/trajectory/TrajectoryEditor.h"

namespace qv::orvela::core
{
namespace
{

constexpr float kOneThird = 0.33333334f;
constexpr float kTwoThirds = 0.6666667f;

// The ground-plane point at fraction t of the way from a to b.
Vec3 flatPointBetween(Vec3 a, Vec3 b, float t) noexcept
{
    return {a.x + (b.x - a.x) * t, 0.0f, a.z + (b.z - a.z) * t};
}

// Makes the segment from 'from' to 'to' straight: its two inner control points at 1/3 and 2/3.
void straightenSegment(TrajectoryNode& from, TrajectoryNode& to) noexcept
{
    from.handleOut = flatPointBetween(from.position, to.position, kOneThird);
    // Two thirds of the way from 'from' is one third back from 'to', which matches
    // getDefaultHandle: with x at 0 and 3, the handles lie at 1 and 2.
    to.handleIn = flatPointBetween(from.position, to.position, kTwoThirds);
    from.handleOutCustomised = false;
    to.handleInCustomised = false;
}

Vec3& handleOf(TrajectoryNode& node, bool isOut) noexcept
{
    return isOut ? node.handleOut : node.handleIn;
}

bool& customisedFlagOf(TrajectoryNode& node, bool isOut) noexcept
{
    return isOut ? node.handleOutCustomised : node.handleInCustomised;
}

} // namespace

void TrajectoryEditor::appendNode(std::vector<TrajectoryNode>& nodes, Vec3 position) const
{
    TrajectoryNode node;
    node.position = position;
    // A lone node has no segment, so both handles start at its own floor position; with a
    // predecessor, straightenSegment then overwrites handleIn.
    node.handleIn = node.handleOut = {position.x, 0.0f, position.z};
    nodes.push_back(node);
    if (nodes.size() > 1)
        straightenSegment(nodes[nodes.size() - 2], nodes.back());
}

void TrajectoryEditor::removeNode(std::vector<TrajectoryNode>& nodes, std::size_t index) const
{
    if (index >= nodes.size())
        return;
    // Decided before the erase, while index and size still describe the old list. Afterwards the
    // former successor sits at index: removing node 1 of 4 joins old nodes 0 and 2, now at 0 and
    // 1.
    const bool wasInner = index > 0 && index + 1 < nodes.size();
    nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(index));
    if (wasInner)
        straightenSegment(nodes[index - 1], nodes[index]);
}

void TrajectoryEditor::moveNode(std::vector<TrajectoryNode>& nodes, std::size_t index, Vec3 position) const
{
    if (index >= nodes.size())
        return;
    TrajectoryNode& node = nodes[index];
    // The offsets must be taken before the position is overwritten, or customised handles would
    // not travel.
    const float dx = position.x - node.position.x;
    const float dz = position.z - node.position.z;
    node.position.x = position.x;
    node.position.z = position.z;
    if (node.handleInCustomised)
        node.handleIn = {node.handleIn.x + dx, node.handleIn.y, node.handleIn.z + dz};
    if (node.handleOutCustomised)
        node.handleOut = {node.handleOut.x + dx, node.handleOut.y, node.handleOut.z + dz};

    // Runs after the position is updated, because the defaults are computed from it. Besides the
    // node's own handles, the neighbours' handles facing it depend on it; their far handles do not
    // and are left alone.
    if (index > 0)
    {
        resetIfNotCustomised(nodes, index, false);
        resetIfNotCustomised(nodes, index - 1, true);
    }
    if (index + 1 < nodes.size())
    {
        resetIfNotCustomised(nodes, index, true);
        resetIfNotCustomised(nodes, index + 1, false);
    }
}

void TrajectoryEditor::setHandle(std::vector<TrajectoryNode>& nodes, std::size_t index, bool isOut, Vec3 point) const
{
    if (index >= nodes.size())
        return;
    handleOf(nodes[index], isOut) = {point.x, 0.0f, point.z};
    customisedFlagOf(nodes[index], isOut) = true;
}

void TrajectoryEditor::resetHandle(std::vector<TrajectoryNode>& nodes, std::size_t index, bool isOut) const
{
    // This also rejects an index past the end, so the accesses below stay in range.
    if (!hasHandle(nodes, index, isOut))
        return;
    handleOf(nodes[index], isOut) = getDefaultHandle(nodes, index, isOut);
    customisedFlagOf(nodes[index], isOut) = false;
}

bool TrajectoryEditor::hasHandle(const std::vector<TrajectoryNode>& nodes, std::size_t index, bool isOut) const
{
    if (index >= nodes.size())
        return false;
    return isOut ? index + 1 < nodes.size() : index > 0;
}

Vec3 TrajectoryEditor::getDefaultHandle(const std::vector<TrajectoryNode>& nodes, std::size_t index, bool isOut) const
{
    if (index >= nodes.size())
        return {};
    const Vec3 own = nodes[index].position;
    if (!hasHandle(nodes, index, isOut))
        return {own.x, 0.0f, own.z};
    // Measured from the node outwards on either side, so one third serves both handles.
    const Vec3 neighbour = nodes[isOut ? index + 1 : index - 1].position;
    return flatPointBetween(own, neighbour, kOneThird);
}

void TrajectoryEditor::resetIfNotCustomised(std::vector<TrajectoryNode>& nodes, std::size_t index, bool isOut) const
{
    // The index is not checked here; moveNode passes only indices it has already tested.
    if (!customisedFlagOf(nodes[index], isOut))
        handleOf(nodes[index], isOut) = getDefaultHandle(nodes, index, isOut);
}

} // namespace qv::orvela::core
