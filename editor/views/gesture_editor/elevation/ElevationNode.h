#pragma once

#include "core/model/TrajectoryNode.h"

#include <vector>

namespace qv::orvela
{
/** A path node as the elevation view holds it: where it sits across the room and how high, with
    the floor-plan handles carried through unchanged. Handle heights are not kept: handles lie on
    the ground plane wherever the path is edited. All coordinates are room-normalised, -1..1. */
struct ElevationNode
{
    /** Across the room, left (-1) to right (+1). */
    float x = 0.0f;
    /** Front (-1) to back (+1); carried through, not shown. */
    float z = 0.0f;
    /** The in-handle's x. */
    float handleInX = 0.0f;
    /** The in-handle's z. */
    float handleInZ = 0.0f;
    /** The out-handle's x. */
    float handleOutX = 0.0f;
    /** The out-handle's z. */
    float handleOutZ = 0.0f;
    /** The in-handle was placed by hand. */
    bool handleInCustomised = false;
    /** The out-handle was placed by hand. */
    bool handleOutCustomised = false;
    /** Height: floor (-1), ear level (0), ceiling (+1). */
    float y = 0.0f;

    friend bool operator==(const ElevationNode&, const ElevationNode&) = default;
};

/** The node's position, its handles' x and z and both flags; the handles' heights are dropped. */
ElevationNode toElevationNode(const core::TrajectoryNode& node);
/** The node with its handles at height 0. */
core::TrajectoryNode toTrajectoryNode(const ElevationNode& node);
/** toElevationNode of every node, in order. */
std::vector<ElevationNode> toElevationNodes(const std::vector<core::TrajectoryNode>& nodes);
/** toTrajectoryNode of every node, in order. */
std::vector<core::TrajectoryNode> toTrajectoryNodes(const std::vector<ElevationNode>& nodes);
} // namespace qv::orvela
