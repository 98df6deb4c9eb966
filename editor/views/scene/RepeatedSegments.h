#pragma once

#include "core/scene/geometry/GeometryMesh.h"

namespace qv::orvela
{
/** Drops every line segment of a line mesh that an earlier segment of the mesh already draws
    (the same two vertices, either way round), keeping the first of each in its place. A
    wireframe built edge by edge from a triangle mesh draws every shared edge twice; drawing it
    once gives the same picture for half the work, which counts on a software renderer, where
    every vertex of a frame goes through the drawing thread. A triangle mesh is left as it is. */
void removeRepeatedSegments(core::GeometryMesh& mesh);
} // namespace qv::orvela
