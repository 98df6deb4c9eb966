#pragma once

#include "core/scene/geometry/GeometryMesh.h"

#include <cstdint>
#include <vector>

namespace qv::orvela
{
/** A mesh with every distinct vertex stored once and its primitives as indices into them: the
    same picture as the flat mesh it comes from, for a fraction of the vertex work where meshes
    repeat their corners (a closed triangle mesh names each corner about six times). */
struct IndexedMesh
{
    /** The distinct vertices, seven floats each, in the order of their first use. */
    std::vector<float> vertices;
    /** Per primitive corner, the index of its vertex: the flat mesh's vertex order. */
    std::vector<std::uint32_t> indices;
};

/** The flat mesh's vertices indexed; two vertices are the same only when all seven values are. */
IndexedMesh indexVertices(const core::GeometryMesh& mesh);
} // namespace qv::orvela
