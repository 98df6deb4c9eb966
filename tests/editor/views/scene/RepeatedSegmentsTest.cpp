// Removing the segments a line mesh draws twice: either way round, only exact repeats, the first
// of each kept in order; triangles untouched.
#include "editor/views/scene/RepeatedSegments.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
using qv::orvela::core::GeometryMesh;

using Point = std::array<float, 3>;

/** A line mesh of the segments, every vertex opaque white unless a colour is given. */
GeometryMesh lines(const std::vector<std::array<Point, 2>>& segments, float red = 1.0f)
{
    GeometryMesh mesh;
    mesh.primitive = GeometryMesh::lines;
    for (const auto& segment : segments)
        for (const auto& p : segment)
            mesh.vertices.insert(mesh.vertices.end(), {p[0], p[1], p[2], red, 1.0f, 1.0f, 1.0f});
    return mesh;
}

GeometryMesh concatenated(GeometryMesh first, const GeometryMesh& second)
{
    first.vertices.insert(first.vertices.end(), second.vertices.begin(), second.vertices.end());
    return first;
}

TEST(RepeatedSegments, DropsEveryEdgeDrawnBeforeEitherWayRoundAndKeepsTheRestInOrder)
{
    const Point a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0}, d{1, 1, 0};
    // Two triangles sharing b-c, as a wireframe builder draws them: a-b b-c c-a, then b-d d-c c-b.
    auto mesh = lines({{a, b}, {b, c}, {c, a}, {b, d}, {d, c}, {c, b}, {a, b}});
    qv::orvela::removeRepeatedSegments(mesh);
    EXPECT_EQ(mesh.vertices, lines({{a, b}, {b, c}, {c, a}, {b, d}, {d, c}}).vertices);
}

TEST(RepeatedSegments, KeepsSegmentsThatDifferInAnyValue)
{
    const Point a{0, 0, 0}, b{1, 0, 0}, nearB{1, 0, 1e-6f};
    auto mesh = concatenated(lines({{a, b}, {a, nearB}}), lines({{a, b}}, 0.5f));
    const auto before = mesh.vertices;
    qv::orvela::removeRepeatedSegments(mesh);
    EXPECT_EQ(mesh.vertices, before) << "another end, another colour: other segments";

    GeometryMesh none;
    qv::orvela::removeRepeatedSegments(none);
    EXPECT_TRUE(none.vertices.empty());
}

TEST(RepeatedSegments, LeavesTrianglesAlone)
{
    const Point a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0};
    auto mesh = lines({{a, b}, {a, b}, {c, a}});
    mesh.primitive = GeometryMesh::triangles;
    const auto before = mesh.vertices;
    qv::orvela::removeRepeatedSegments(mesh);
    EXPECT_EQ(mesh.vertices, before);
}
} // namespace
