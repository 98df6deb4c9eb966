/*
 * Filters a line mesh in one pass, remembering in an ordered set each segment already kept, so
 * repeats cost a lookup, not a scan.
 */
#include "editor/views/scene/RepeatedSegments.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>

namespace qv::orvela
{
namespace
{
using Vertex = std::array<float, core::kVertexFloats>;

Vertex vertexAt(const std::vector<float>& vertices, size_t index)
{
    Vertex v{};
    std::memcpy(v.data(), vertices.data() + index * v.size(), sizeof(Vertex));
    return v;
}
} // namespace

void removeRepeatedSegments(core::GeometryMesh& mesh)
{
    if (mesh.primitive != core::GeometryMesh::lines)
        return;
    // Whole segments only: floats left over after the last complete pair are dropped.
    const size_t segments = mesh.vertices.size() / (2 * Vertex{}.size());
    std::set<std::pair<Vertex, Vertex>> seen;
    std::vector<float> kept;
    kept.reserve(mesh.vertices.size());
    for (size_t s = 0; s < segments; ++s)
    {
        const auto a = vertexAt(mesh.vertices, 2 * s);
        const auto b = vertexAt(mesh.vertices, 2 * s + 1);
        // Sorting the two ends gives A-B and B-A one key; all floats of a vertex must match
        // exactly.
        if (!seen.insert(std::minmax(a, b)).second)
            continue;
        kept.insert(kept.end(), a.begin(), a.end());
        kept.insert(kept.end(), b.begin(), b.end());
    }
    mesh.vertices = std::move(kept);
}
} // namespace qv::orvela
