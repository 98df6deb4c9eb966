// Indexing a flat mesh: each distinct vertex stored once in the order of first use, the indices
// giving back the flat mesh exactly; vertices that differ in any value stay apart.
#include "editor/views/scene/IndexedMesh.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using qv::orvela::core::GeometryMesh;

GeometryMesh triangles(const std::vector<std::vector<float>>& vertices)
{
    GeometryMesh mesh;
    mesh.primitive = GeometryMesh::triangles;
    for (const auto& v : vertices)
        mesh.vertices.insert(mesh.vertices.end(), v.begin(), v.end());
    return mesh;
}

/** The flat mesh the indexed one draws. */
std::vector<float> expand(const qv::orvela::IndexedMesh& indexed)
{
    std::vector<float> flat;
    for (const auto index : indexed.indices)
        flat.insert(flat.end(), indexed.vertices.begin() + index * 7, indexed.vertices.begin() + index * 7 + 7);
    return flat;
}

TEST(IndexedMesh, StoresSharedCornersOnceAndDrawsTheSameMesh)
{
    const std::vector<float> a{0, 0, 0, 1, 1, 1, 1}, b{1, 0, 0, 1, 1, 1, 1}, c{0, 1, 0, 1, 1, 1, 1},
        d{1, 1, 0, 1, 1, 1, 1};
    const auto mesh = triangles({a, b, c, c, b, d});
    const auto indexed = qv::orvela::indexVertices(mesh);
    EXPECT_EQ(indexed.indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(indexed.vertices.size(), 4u * 7u);
    EXPECT_EQ(expand(indexed), mesh.vertices);
}

TEST(IndexedMesh, KeepsVerticesThatDifferInColourOrPositionApart)
{
    const std::vector<float> a{0, 0, 0, 1, 1, 1, 1}, redA{0, 0, 0, 1, 0, 0, 1}, nearA{0, 0, 1e-7f, 1, 1, 1, 1};
    const auto mesh = triangles({a, redA, nearA});
    const auto indexed = qv::orvela::indexVertices(mesh);
    EXPECT_EQ(indexed.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(expand(indexed), mesh.vertices);

    const auto empty = qv::orvela::indexVertices(GeometryMesh{});
    EXPECT_TRUE(empty.vertices.empty());
    EXPECT_TRUE(empty.indices.empty());
}
} // namespace
