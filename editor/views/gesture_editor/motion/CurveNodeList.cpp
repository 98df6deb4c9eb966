/*
 * Keeps a curve's nodes in time order with the ends fixed at times 0 and 1. Points coming in
 * through assign, insert, move and setValue are clamped first, and the single-node edits rely on
 * the list already being sorted with at least two nodes. A second copy, taken by beginEdit, is
 * what the list is later compared with to tell whether an edit changed it.
 */
#include "editor/views/gesture_editor/motion/CurveNodeList.h"

#include <algorithm>
#include <cmath>

namespace qv::orvela
{
namespace
{
// Unlike std::clamp, a NaN becomes 0 (the start of the time line, the neutral value of every
// range used here): the nodes are sorted afterwards, and a NaN would break the ordering that
// sorting needs.
float clampTo(float value, float lowest, float highest) noexcept
{
    if (std::isnan(value))
        value = 0.0f;
    return std::clamp(value, lowest, highest);
}
} // namespace

CurveNodeList::CurveNodeList(float lowestValue, float highestValue, float startValue, float endValue)
    : lowest(lowestValue),
      highest(highestValue),
      defaultStart(0.0f, startValue),
      defaultEnd(1.0f, endValue)
{
    setDefault();
    // Until the first beginEdit, the default curve counts as the start of the edit.
    atEditStart = nodes;
}

void CurveNodeList::setDefault()
{
    nodes = {defaultStart, defaultEnd};
}

float CurveNodeList::clampTime(float time) noexcept
{
    return clampTo(time, 0.0f, 1.0f);
}

float CurveNodeList::clampValue(float value) const noexcept
{
    return clampTo(value, lowest, highest);
}

void CurveNodeList::assign(const std::vector<Node>& points)
{
    if (points.size() < 2)
    {
        setDefault();
        return;
    }
    std::vector<Node> copy;
    copy.reserve(points.size());
    for (const auto& point : points)
        copy.emplace_back(clampTime(point.x), clampValue(point.y));
    // Stable, so nodes that share a time keep the order they came in.
    std::stable_sort(copy.begin(), copy.end(), [](const Node& a, const Node& b) { return a.x < b.x; });
    // The ends are moved, not added to: times 0.2, 0.5 and 0.8 become 0, 0.5 and 1.
    copy.front().x = 0.0f;
    copy.back().x = 1.0f;
    nodes = std::move(copy);
}

std::optional<std::size_t> CurveNodeList::insert(Node node)
{
    if (isFull())
        return std::nullopt;
    const Node clamped(clampTime(node.x), clampValue(node.y));
    // With nodes at 0, 0.5 and 1, a new node at 0.5 stops at index 1 and goes ahead of the one
    // sharing its time.
    std::size_t index = 1;
    while (index < nodes.size() && nodes[index].x < clamped.x)
        ++index;
    index = std::clamp<std::size_t>(index, 1, nodes.size() - 1);
    nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(index), clamped);
    return index;
}

void CurveNodeList::move(std::size_t index, Node node)
{
    auto& moved = nodes[index];
    moved.y = clampValue(node.y);
    if (isEnd(index))
        return;
    const float time = clampTime(node.x);
    // Both neighbours exist because end nodes returned above. Neighbours at 0.4 and 0.6 hold the
    // node within 0.401 to 0.599.
    const float latest = nodes[index + 1].x - minimumGap;
    const float earliest = nodes[index - 1].x + minimumGap;
    if (time > latest)
        moved.x = latest;
    else if (time < earliest)
        moved.x = earliest;
    else
        moved.x = time;
}

void CurveNodeList::setValue(std::size_t index, float value)
{
    nodes[index].y = clampValue(value);
}

bool CurveNodeList::removeInner(std::size_t index)
{
    // The range test comes first, so an index past the list gives false and never reaches erase.
    if (index >= nodes.size() || isEnd(index))
        return false;
    nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool CurveNodeList::hits(Node pixel, Node point) noexcept
{
    return std::abs(point.x - pixel.x) <= hitRadiusPixels && std::abs(point.y - pixel.y) <= hitRadiusPixels;
}
} // namespace qv::orvela
