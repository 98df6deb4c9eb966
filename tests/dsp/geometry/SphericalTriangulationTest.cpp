/*
 * Checks that a triangulation of directions on the unit sphere is a closed hull with outward
 * triangles, and that a query direction is answered by three vertices and their blend weights.
 * Small solids with known answers cover the basic rules, and a dense grid of rings covers the hard
 * cases of shared circles and planes. The grid and its triangulation are built once on first use
 * and shared by the grid tests, which must therefore not depend on changing them. The last test
 * holds the fast search to the exact answers of the full scan.
 */
#include "dsp/geometry/SphericalTriangulation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

namespace
{

using qv::dsp::SphericalTriangulation;
using qv::dsp::TriangleWeights;
using Direction = std::array<float, 3>;

// Azimuth 0 points along +x and 90 along +y; elevation 90 points along +z. The angles are worked
// in double and rounded to float at the end, so points meant to share a plane may miss it by a
// rounding error.
Direction fromAngles(double azimuthDegrees, double elevationDegrees)
{
    const double az = azimuthDegrees * std::numbers::pi / 180.0;
    const double el = elevationDegrees * std::numbers::pi / 180.0;
    return {static_cast<float>(std::cos(az) * std::cos(el)), static_cast<float>(std::sin(az) * std::cos(el)),
            static_cast<float>(std::sin(el))};
}

// The input must not be the zero vector: its length of 0 would turn the result into NaN.
Direction normalised(double x, double y, double z)
{
    const double length = std::sqrt(x * x + y * y + z * z);
    return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length)};
}

// The directions of the compiled-in HRIR grid: poles plus 400 azimuths on 22 elevations. Many
// points share circles and planes, which is what makes hull construction fragile.
std::vector<Direction> hrirGridDirections()
{
    // The 22 rings are not symmetric, running from -81 up to 75. With 400 steps of 0.9 degrees
    // each and the two poles this makes 22 * 400 + 2 = 8802 directions.
    const double rings[] = {-81, -75, -64.8, -60, -54, -45,  -35.3, -30, -25, -17.5, -15,
                            0,   15,  17.5,  25,  30,  35.3, 45,    54,  60,  64.8,  75};
    std::vector<Direction> directions{fromAngles(0, -90)};
    for (double elevation : rings)
        for (int k = 0; k < 400; ++k)
            directions.push_back(fromAngles(k * 0.9, elevation));
    directions.push_back(fromAngles(0, 90));
    return directions;
}

// The function-local static is filled on the first call, so the returned reference stays valid for
// the following tests and gridTriangulation can rely on it regardless of initialisation order.
const std::vector<Direction>& gridDirections()
{
    static const std::vector<Direction> directions = hrirGridDirections();
    return directions;
}

const SphericalTriangulation& gridTriangulation()
{
    static const SphericalTriangulation triangulation(gridDirections());
    return triangulation;
}

// The sum is a point on the flat triangle, not on the sphere, so it is usually shorter than 1 and
// must be divided by its length before it is compared as a direction.
std::array<double, 3> blend(const std::vector<Direction>& points, const TriangleWeights& t)
{
    std::array<double, 3> sum{};
    for (int v = 0; v < 3; ++v)
        for (int axis = 0; axis < 3; ++axis)
            sum[axis] += t.weight[v] * points[t.vertex[v]][axis];
    return sum;
}

// Weights that are non-negative and sum to 1 keep the blend inside the triangle, so no vertex is
// subtracted or extrapolated.
void expectValidWeights(const TriangleWeights& t)
{
    EXPECT_GE(t.weight[0], 0.0f);
    EXPECT_GE(t.weight[1], 0.0f);
    EXPECT_GE(t.weight[2], 0.0f);
    EXPECT_NEAR(t.weight[0] + t.weight[1] + t.weight[2], 1.0f, 1e-6f);
}

// Every edge of a closed, consistently oriented surface is walked once in each direction.
void expectClosedOrientedSurface(const std::vector<std::array<std::size_t, 3>>& triangles)
{
    // A triangle (a, b, c) enters the directed edges a-b, b-c and c-a. Its neighbour across a-b
    // must hold b-a: a missing opposite means a hole, and a count of 2 means overlapping triangles
    // or a flipped winding.
    std::map<std::pair<std::size_t, std::size_t>, int> directedEdges;
    for (const auto& t : triangles)
        for (int e = 0; e < 3; ++e)
            ++directedEdges[{t[e], t[(e + 1) % 3]}];
    for (const auto& [edge, count] : directedEdges)
    {
        ASSERT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second << " used twice the same way";
        ASSERT_EQ(directedEdges.count({edge.second, edge.first}), 1u)
            << "edge " << edge.first << "-" << edge.second << " has no opposite triangle";
    }
}

// These are alternate corners of a cube, so the centre of the sphere lies strictly inside the
// solid and each face has a clear outer side.
const std::vector<Direction> tetrahedron{normalised(1, 1, 1), normalised(1, -1, -1), normalised(-1, 1, -1),
                                         normalised(-1, -1, 1)};

} // namespace

TEST(SphericalTriangulation, TetrahedronGivesFourOutwardTriangles)
{
    const SphericalTriangulation triangulation(tetrahedron);
    const auto& triangles = triangulation.getTriangles();
    ASSERT_EQ(triangles.size(), 4u);
    expectClosedOrientedSurface(triangles);
    for (const auto& t : triangles)
    {
        // Counter-clockwise seen from outside: the winding normal points away from the centre.
        const auto& a = tetrahedron[t[0]];
        const auto& b = tetrahedron[t[1]];
        const auto& c = tetrahedron[t[2]];
        // The cross product of two edges is the winding normal. Its dot product with any corner of
        // the face has the same sign, because the normal is perpendicular to the face, so testing
        // corner a is enough.
        const std::array<double, 3> ab{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const std::array<double, 3> ac{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const std::array<double, 3> normal{ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2],
                                           ab[0] * ac[1] - ab[1] * ac[0]};
        EXPECT_GT(normal[0] * a[0] + normal[1] * a[1] + normal[2] * a[2], 0.0);
    }
}

TEST(SphericalTriangulation, QueryAlongAVertexReturnsItAlone)
{
    const SphericalTriangulation triangulation(tetrahedron);
    for (std::size_t v = 0; v < tetrahedron.size(); ++v)
    {
        const TriangleWeights t = triangulation.findTriangle(tetrahedron[v].data());
        float weightOfV = 0.0f;
        // The weights are summed over all slots naming v, so the check does not depend on which
        // slot the vertex takes.
        for (int i = 0; i < 3; ++i)
            if (t.vertex[i] == v)
                weightOfV += t.weight[i];
        EXPECT_NEAR(weightOfV, 1.0f, 1e-6f) << "vertex " << v;
        expectValidWeights(t);
    }
}

// No points, three points and five points on the equator all span no volume, so there is no hull
// and the query falls back to the nearest point in all three slots with weight 1 on the first. For
// an empty set the answer is index 0, which names no point, so a caller must check for that before
// using it.
TEST(SphericalTriangulation, TooFewOrCoplanarPointsGiveNearestPointOnly)
{
    const std::vector<std::vector<Direction>> cases{
        {},
        {normalised(1, 0, 0), normalised(0, 1, 0), normalised(0, 0, 1)},
        {fromAngles(0, 0), fromAngles(90, 0), fromAngles(180, 0), fromAngles(270, 0), fromAngles(45, 0)},
    };
    const Direction query = normalised(0.1, 1, 0.2);
    for (const auto& points : cases)
    {
        const SphericalTriangulation triangulation(points);
        EXPECT_TRUE(triangulation.getTriangles().empty()) << points.size() << " points";
        const TriangleWeights t = triangulation.findTriangle(query.data());
        const std::size_t expected = points.empty() ? 0 : 1; // (0, 1, 0) and azimuth 90 are nearest
        EXPECT_EQ(t.vertex, (std::array<std::size_t, 3>{expected, expected, expected}));
        EXPECT_EQ(t.weight, (std::array<float, 3>{1.0f, 0.0f, 0.0f}));
    }
}

// The query lies on the edge between vertices 0 and 4, where two triangles meet, so either may be
// returned and weights are collected by vertex. Solving for the unit vector gives 0.707 for each
// end; scaled to sum to 1 that is 0.5 each, with 0 for the third corner.
TEST(SphericalTriangulation, EdgeMidpointSplitsBetweenTheEdgesEnds)
{
    const std::vector<Direction> octahedron{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const SphericalTriangulation triangulation(octahedron);
    ASSERT_EQ(triangulation.getTriangles().size(), 8u);
    const Direction midpoint = normalised(1, 0, 1); // between vertex 0 and vertex 4
    const TriangleWeights t = triangulation.findTriangle(midpoint.data());
    std::map<std::size_t, float> weightOf;
    for (int i = 0; i < 3; ++i)
        weightOf[t.vertex[i]] += t.weight[i];
    EXPECT_NEAR(weightOf[0], 0.5f, 1e-6f);
    EXPECT_NEAR(weightOf[4], 0.5f, 1e-6f);
    expectValidWeights(t);
}

TEST(SphericalTriangulation, PointInsideTheHullIsNoVertex)
{
    std::vector<Direction> points{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Inserting the centre at index 2 shifts the later octahedron corners up by one. The hull must
    // still have 8 triangles, and the skipped point keeps its index with an empty fan.
    points.insert(points.begin() + 2, Direction{0, 0, 0});
    const SphericalTriangulation triangulation(points);
    EXPECT_EQ(triangulation.getTriangles().size(), 8u);
    EXPECT_TRUE(triangulation.getFan(2).empty());
    for (const auto& t : triangulation.getTriangles())
        for (std::size_t v : t)
            EXPECT_NE(v, 2u);
}

// For 8802 directions the expected count is 17600 triangles. A count alone could hide a hole
// balanced by an overlap, so the edge check and the fan of each vertex are tested too.
TEST(SphericalTriangulation, HrirGridHullIsClosedAndUsesEveryDirection)
{
    const auto& triangles = gridTriangulation().getTriangles();
    const std::size_t n = gridDirections().size();
    // Every point lies on the sphere, so all are hull vertices: Euler gives 2n - 4 triangles.
    EXPECT_EQ(triangles.size(), 2 * n - 4);
    expectClosedOrientedSurface(triangles);
    for (std::size_t v = 0; v < n; ++v)
        ASSERT_FALSE(gridTriangulation().getFan(v).empty()) << "direction " << v;
}

// The comparison includes triangle order and the starting corner of each triangle, so construction
// must not depend on anything that differs between two runs over the same points.
TEST(SphericalTriangulation, RebuildingGivesTheSameTrianglesInTheSameOrder)
{
    const SphericalTriangulation again(gridDirections());
    EXPECT_EQ(again.getTriangles(), gridTriangulation().getTriangles());
}

// ASSERT is used inside the loop so that a failure stops at the first direction instead of
// printing thousands of lines.
TEST(SphericalTriangulation, EveryGridDirectionIsAnsweredByItself)
{
    const auto& points = gridDirections();
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const TriangleWeights t = gridTriangulation().findTriangle(points[i].data());
        ASSERT_NEAR(t.weight[0] + t.weight[1] + t.weight[2], 1.0f, 1e-6f) << "direction " << i;
        float weightOfI = 0.0f;
        for (int v = 0; v < 3; ++v)
        {
            ASSERT_GE(t.weight[v], 0.0f) << "direction " << i;
            if (t.vertex[v] == i)
                weightOfI += t.weight[v];
        }
        ASSERT_NEAR(weightOfI, 1.0f, 1e-5f) << "direction " << i;
    }
}

TEST(SphericalTriangulation, AnyDirectionIsBlendedFromTheTriangleAroundIt)
{
    // The weighted vertices must point the asked way: the weights really solve for the direction.
    std::mt19937 random(7);
    // Three independent normal values, scaled to length 1, are spread evenly over the sphere; the
    // fixed seed repeats the same directions on each run.
    std::normal_distribution<double> gaussian;
    const auto& points = gridDirections();
    for (int query = 0; query < 20000; ++query)
    {
        const Direction d = normalised(gaussian(random), gaussian(random), gaussian(random));
        const TriangleWeights t = gridTriangulation().findTriangle(d.data());
        expectValidWeights(t);
        const auto b = blend(points, t);
        const double length = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
        const double cosine = (b[0] * d[0] + b[1] * d[1] + b[2] * d[2]) / length;
        // A cosine above 1 - 1e-6 allows an error of about 0.08 degrees, far below the 0.9 degree
        // azimuth step of the grid.
        ASSERT_GT(cosine, 1.0 - 1e-6) << "query " << query;
    }
}

// Equality is exact for vertices and weights, so both searches must also settle ties and the zero
// vector in the same way.
TEST(SphericalTriangulation, FastSearchAnswersExactlyAsThePlainSearch)
{
    // Random directions at any length, every grid direction, the midpoints of grid edges (where
    // two triangles tie) and the awkward zero vector.
    const auto& points = gridDirections();
    std::vector<Direction> queries{{0, 0, 0}, {0, 0, 5}, {0, 0, -0.1f}};
    std::mt19937 random(11);
    std::normal_distribution<float> gaussian;
    for (int i = 0; i < 20000; ++i)
        queries.push_back({gaussian(random), gaussian(random), gaussian(random)});
    // Around the lowest ring and its pole the jitter folds slivers onto the hull.
    std::uniform_real_distribution<double> azimuth(0.0, 360.0), lowElevation(-90.0, -75.0);
    for (int i = 0; i < 20000; ++i)
        queries.push_back(fromAngles(azimuth(random), lowElevation(random)));
    queries.insert(queries.end(), points.begin(), points.end());
    // The sum of two corners points at the middle of their edge, and its length does not matter
    // here. Taking triangles whose first vertex is divisible by 7 keeps the number of queries
    // moderate.
    for (const auto& t : gridTriangulation().getTriangles())
        if (t[0] % 7 == 0)
            queries.push_back({points[t[0]][0] + points[t[1]][0], points[t[0]][1] + points[t[1]][1],
                               points[t[0]][2] + points[t[1]][2]});

    for (std::size_t i = 0; i < queries.size(); ++i)
    {
        const TriangleWeights fast = gridTriangulation().findTriangle(queries[i].data());
        const TriangleWeights plain = gridTriangulation().findTriangleByFullScan(queries[i].data());
        ASSERT_EQ(fast.vertex, plain.vertex) << "query " << i;
        ASSERT_EQ(fast.weight, plain.weight) << "query " << i;
    }
}
