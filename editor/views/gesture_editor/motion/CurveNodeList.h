#pragma once

#include <juce_graphics/juce_graphics.h>

#include "core/units/ValueLimits.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace qv::orvela
{
/** The node list behind the motion and stereo-width curve editors: points with x the playback
    time 0..1 and y a value in a fixed range, sorted by time, never fewer than two, the first at
    time 0 and the last at time 1. It holds the editing rules both editors share (where a click
    inserts a node, how close a dragged node may come to its neighbours, that the end nodes keep
    their times) and remembers the list at the start of an edit, so an editor reports only an
    edit that changed something. Pixels are each editor's own business. Message thread only. */
class CurveNodeList
{
public:
    using Node = juce::Point<float>;

    /** The smallest time step kept between a dragged inner node and its neighbours. */
    static constexpr float minimumGap = 0.001f;
    /** Half the side of the square around a node's pixel in which a press hits the node. */
    static constexpr float hitRadiusPixels = 9.0f;

    /** Values are kept in lowestValue..highestValue; the default curve runs from
        (0, defaultStart) to (1, defaultEnd) and is what the list starts with. */
    CurveNodeList(float lowestValue, float highestValue, float defaultStart, float defaultEnd);

    /** The nodes, sorted by time. */
    const std::vector<Node>& getNodes() const noexcept { return nodes; }
    /** The number of nodes (two or more). */
    std::size_t size() const noexcept { return nodes.size(); }
    /** One node; index must be below size(). */
    const Node& operator[](std::size_t index) const noexcept { return nodes[index]; }

    /** Replaces the list. Fewer than two points give the default curve; otherwise each time and
        value is clamped (a NaN taken as 0), the points are sorted by time and the first
        time becomes 0 and the last 1. */
    void assign(const std::vector<Node>& points);

    /** The most nodes a curve holds: a room file holds no more in a curve, and a click on a full
        curve adds nothing. */
    static constexpr std::size_t maximumNodes = core::kMaxCurveNodes;
    /** True when the list holds maximumNodes: insert adds nothing. */
    bool isFull() const noexcept { return nodes.size() >= maximumNodes; }

    /** Inserts a node (time and value clamped) before the first node from index 1 on whose time
        is not below its time, but never before the first node or after the last one, so it
        always lands between them, even at time 0 or 1. Returns its index; nothing, and no node
        added, when the list holds maximumNodes already. */
    std::optional<std::size_t> insert(Node node);

    /** Moves node index to the point given: an inner node takes the value and the time, the
        time held minimumGap inside its neighbours (the later neighbour is tested first); an end
        node takes only the value. Times and values are clamped first. */
    void move(std::size_t index, Node node);

    /** Sets the value of node index, clamped. */
    void setValue(std::size_t index, float value);

    /** Erases node index when it is neither the first nor the last; true when it did. */
    bool removeInner(std::size_t index);

    /** True for the first and the last node. */
    bool isEnd(std::size_t index) const noexcept { return index == 0 || index + 1 == nodes.size(); }

    /** Remembers the list as it is now, as the start of an edit. */
    void beginEdit() { atEditStart = nodes; }
    /** True when the list differs from the one remembered by beginEdit. */
    bool changedSinceEditBegan() const { return nodes != atEditStart; }

    /** A time clamped to 0..1 (a NaN gives 0). */
    static float clampTime(float time) noexcept;
    /** A value clamped to the list's range (a NaN is taken as 0). */
    float clampValue(float value) const noexcept;

    /** True when point lies within hitRadiusPixels of pixel both across and down (a square,
        edges included). */
    static bool hits(Node pixel, Node point) noexcept;

private:
    void setDefault();

    float lowest;
    float highest;
    Node defaultStart;
    Node defaultEnd;
    std::vector<Node> nodes;
    std::vector<Node> atEditStart;
};
} // namespace qv::orvela
