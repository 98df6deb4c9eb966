#pragma once

#include "core/units/ProgramConstants.h"

#include <vector>

namespace qv::orvela::core
{

/** A flat list of coloured vertices for the 3D scene, as one geometry builder produces it and
    the renderer uploads it: seven floats a vertex (x, y, z in metres, then red, green, blue and
    alpha, each 0..1), read as lines or as triangles. */
struct GeometryMesh
{
    /** Primitive kind: every two vertices one line segment. */
    static constexpr int lines = 0;
    /** Primitive kind: every three vertices one triangle. */
    static constexpr int triangles = 1;

    /** Seven floats per vertex: x, y, z, red, green, blue, alpha. */
    std::vector<float> vertices;
    /** How the vertices are read: lines (0) or triangles (1). */
    int primitive = lines;

    /** Number of whole vertices (floats / 7). */
    int vertexCount() const { return static_cast<int>(vertices.size() / kVertexFloats); }
};

} // namespace qv::orvela::core
