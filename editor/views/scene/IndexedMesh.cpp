/*
 * Turns a flat vertex list into distinct vertices plus indices, with an ordered map from a
 * vertex's values to its index.
 */
#include "editor/views/scene/IndexedMesh.h"

#include <array>
#include <cstring>
#include <map>

namespace qv::orvela
{
IndexedMesh indexVertices(const core::GeometryMesh& mesh)
{
    using Vertex = std::array<float, core::kVertexFloats>;
    const size_t count = mesh.vertices.size() / Vertex{}.size();
    IndexedMesh indexed;
    indexed.indices.reserve(count);
    std::map<Vertex, std::uint32_t> known;
    for (size_t i = 0; i < count; ++i)
    {
        Vertex v{};
        std::memcpy(v.data(), mesh.vertices.data() + i * v.size(), sizeof(Vertex));
        // The map's size before the insertion is the next free index: segments A-B and B-C give
        // indices 0, 1, 1, 2 and three stored vertices.
        const auto [where, added] = known.try_emplace(v, static_cast<std::uint32_t>(known.size()));
        if (added)
            indexed.vertices.insert(indexed.vertices.end(), v.begin(), v.end());
        indexed.indices.push_back(where->second);
    }
    return indexed;
}
} // namespace qv::orvela
