/*
 * Builds each piece of scene geometry from small inputs and inspects the resulting vertex lists.
 * Helpers unpack a mesh's interleaved floats into positions, colours and line segments, so the
 * tests can compare shapes instead of raw numbers. Many checks find a shape by its index in the
 * mesh, which makes the order in which a builder appends its shapes part of what is tested.
 * Several tests also change an input after construction, because the builders read the room size
 * and the records at build time. Expected sizes and alphas are worked out from the level, the room
 * size or the source colour.
 */
#include "core/scene/geometry/AxisGizmoGeometryBuilder.h"
#include "core/scene/geometry/EarLevelPlaneGeometryBuilder.h"
#include "core/scene/geometry/GeometryAppenders.h"
#include "core/scene/geometry/GridGeometryBuilder.h"
#include "core/scene/geometry/HaloGeometryBuilder.h"
#include "core/scene/geometry/HeadFillGeometryBuilder.h"
#include "core/scene/geometry/HeadWireGeometryBuilder.h"
#include "core/scene/geometry/SourceDropLineGeometryBuilder.h"
#include "core/scene/geometry/SourceGeometryBuilder.h"
#include "core/scene/geometry/SourceShadowGeometryBuilder.h"
#include "core/scene/geometry/TrajectoryGeometryBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

using namespace qv::orvela::core;

namespace
{

// Vertices per appended sphere (192 triangles) and disc (24 triangles). The tests use them as
// strides to reach the nth shape in a mesh, so they must follow any change in tessellation.
constexpr int kSphereVertices = 576;
constexpr int kDiscVertices = 72;

// Splits the value with alpha in the top byte: 0x1F7EC8FF gives alpha 0x1F, red 0x7E, green 0xC8
// and blue 0xFF. The casts drop the higher bits left over from the shifts.
PackedColour packedArgb(std::uint32_t value)
{
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

// The position is the first three floats of a vertex. The index is not checked, so callers first
// assert the vertex count or stay below it.
Vec3 positionOf(const GeometryMesh& mesh, int vertex)
{
    const auto* v = &mesh.vertices[static_cast<size_t>(vertex * kVertexFloats)];
    return {v[0], v[1], v[2]};
}

// Colour sits in floats 3 to 6 as red, green, blue, alpha, while PackedColour takes alpha first,
// hence v[6] in front. Rounding instead of truncating lets the byte survive the trip through
// float, so tests can compare colours exactly.
PackedColour colourOf(const GeometryMesh& mesh, int vertex)
{
    const auto* v = &mesh.vertices[static_cast<size_t>(vertex * kVertexFloats)];
    auto byte = [](float channel) { return static_cast<std::uint8_t>(std::lround(channel * 255.0f)); };
    return {byte(v[6]), byte(v[3]), byte(v[4]), byte(v[5])};
}

float distance(const Vec3& a, const Vec3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The radius of the sphere made of the given vertices: largest distance from the centre.
float sphereRadius(const GeometryMesh& mesh, int firstVertex, const Vec3& centre)
{
    float radius = 0.0f;
    // Reads a whole sphere's worth of vertices, so firstVertex must be the start of a sphere and
    // the mesh must hold all of it.
    for (int i = firstVertex; i < firstVertex + kSphereVertices; ++i)
        radius = std::max(radius, distance(positionOf(mesh, i), centre));
    return radius;
}

// Leaves the stereo fields at their defaults, and the path too; tests that need a path fill it in
// afterwards.
TrajectoryVisual monoRecord(Vec3 source, float level, const char* colour = "ff4fc3f7")
{
    TrajectoryVisual record;
    record.source = source;
    record.level = level;
    record.colour = colour;
    record.name = "Bee";
    return record;
}

// The right channel is silent on purpose of the halo test: spheres are still expected for both
// channels, but a halo just for the left one. The channel sources lie half a metre either side of
// the centre source.
TrajectoryVisual stereoRecord()
{
    TrajectoryVisual record = monoRecord({0.0f, 1.0f, -2.0f}, 0.8f, "ff203040");
    record.stereo = true;
    record.leftSource = {-0.5f, 1.0f, -2.0f};
    record.rightSource = {0.5f, 1.0f, -2.0f};
    record.leftLevel = 0.8f;
    record.rightLevel = 0.0f;
    return record;
}

// Segments of a line mesh as (start, end, colour).
struct Segment
{
    Vec3 a, b;
    PackedColour colour;
};

// Takes vertices in pairs and reads the colour from the first of each pair; an odd vertex at the
// end would be ignored.
std::vector<Segment> segmentsOf(const GeometryMesh& mesh)
{
    std::vector<Segment> segments;
    for (int i = 0; i + 1 < mesh.vertexCount(); i += 2)
        segments.push_back({positionOf(mesh, i), positionOf(mesh, i + 1), colourOf(mesh, i)});
    return segments;
}

} // namespace

TEST(GridLinePositions, RunAtWholeMetresStrictlyInsideTheWalls)
{
    // The input is half the room's size, since the listener stands at the origin in the middle. A
    // line that would coincide with a wall is left out, so 3.0 and 2.5 give the same five
    // positions.
    const std::vector<std::tuple<float, std::vector<float>>> cases = {
        {3.0f, {-2, -1, 0, 1, 2}}, // 6 m: the walls at +-3 carry no grid line
        {2.5f, {-2, -1, 0, 1, 2}}, // 5 m
        {1.5f, {-1, 0, 1}},        // 3 m
        {0.5f, {0}},               // 1 m: only the line through the listener
        {1.0f, {0}},               // 2 m: lines at the walls are dropped
    };
    for (const auto& [half, expected] : cases)
        EXPECT_EQ(gridLinePositions(half), expected) << "half " << half;
}

TEST(GridGeometryBuilder, SixByThreeByFiveRoomHasWholeMetreGridAndBoxEdges)
{
    const float width = 6.0f, height = 3.0f, depth = 5.0f;
    const GridGeometryBuilder builder(width, height, depth, packedArgb(0xFF28313F), packedArgb(0xFF3A6AD8),
                                      packedArgb(0xFF080B10));
    const GeometryMesh mesh = builder.build();
    ASSERT_EQ(mesh.primitive, GeometryMesh::lines);

    const auto segments = segmentsOf(mesh);
    // Five x and five z positions make 10 lines for a floor or ceiling. Uprights on two facing
    // walls make 10 per pair, and three heights on four walls make 12.
    ASSERT_EQ(segments.size(), 64u); // 10 + 10 + 10 + 10 + 12 grid lines, 12 box edges
    std::set<float> floorXs, floorZs, wallYs;
    // The grid lines come first in the mesh and the box edges start at segment 52, so this split
    // depends on the build order.
    for (size_t i = 0; i < 52; ++i)
    {
        const Segment& s = segments[i];
        EXPECT_EQ(s.colour, packedArgb(0xFF28313F));
        // Exact comparison works because 1.5 and the whole metres have exact float values. Both
        // ends on the floor with equal x means a line running along z.
        if (s.a.y == -1.5f && s.b.y == -1.5f && s.a.x == s.b.x)
            floorXs.insert(s.a.x);
        if (s.a.y == -1.5f && s.b.y == -1.5f && s.a.z == s.b.z)
            floorZs.insert(s.a.z);
        // Level lines that are on neither floor nor ceiling are the horizontal wall lines; the set
        // merges the same height found on different walls.
        if (s.a.y == s.b.y && s.a.y != -1.5f && s.a.y != 1.5f)
            wallYs.insert(s.a.y);
    }
    EXPECT_EQ(floorXs, (std::set<float>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(floorZs, (std::set<float>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(wallYs, (std::set<float>{-1, 0, 1}));

    // The box: twelve axis-parallel edges of full length between the eight corners.
    std::set<std::tuple<float, float, float>> corners;
    for (size_t i = 52; i < segments.size(); ++i)
    {
        const Segment& s = segments[i];
        // Per channel the mean of 3A6AD8 and 080B10: red (58 + 8) / 2 = 33 = 0x21, green (106 +
        // 11) / 2 = 58.5, which becomes 58 = 0x3A, and blue (216 + 16) / 2 = 116 = 0x74.
        EXPECT_EQ(s.colour, packedArgb(0xFF213A74)); // half-way between the two edge colours
        for (const Vec3& p : {s.a, s.b})
        {
            EXPECT_EQ(std::abs(p.x), 3.0f);
            EXPECT_EQ(std::abs(p.y), 1.5f);
            EXPECT_EQ(std::abs(p.z), 2.5f);
            corners.insert({p.x, p.y, p.z});
        }
        // Both ends are already known to be corners, so a change along exactly one axis means a
        // full-length edge rather than a diagonal.
        const int axesChanged = (s.a.x != s.b.x) + (s.a.y != s.b.y) + (s.a.z != s.b.z);
        EXPECT_EQ(axesChanged, 1);
    }
    EXPECT_EQ(corners.size(), 8u);
}

TEST(GridGeometryBuilder, ReadsTheRoomSizeAtEveryBuildAndHoldsItToOneToThirtyMetres)
{
    float width = 6.0f, height = 3.0f, depth = 5.0f;
    // The builder keeps referring to these variables instead of copying them, which is why the
    // later change of width shows up in the next build. They must outlive the builder.
    const GridGeometryBuilder builder(width, height, depth, packedArgb(0xFF28313F), packedArgb(0xFF3A6AD8),
                                      packedArgb(0xFF080B10));
    const auto before = builder.build().vertices;
    width = 8.0f;
    EXPECT_NE(builder.build().vertices, before);

    // Zero and negative sizes are raised to 1 m and 45 is lowered to 30, so a room always has a
    // drawable box.
    const std::vector<std::tuple<float, float>> cases = {{0.5f, 1.0f}, {0.0f, 1.0f}, {-4.0f, 1.0f}, {45.0f, 30.0f}};
    for (const auto& [given, drawn] : cases)
    {
        // Separate named variables for each dimension, because the builders go on reading them
        // until build has run.
        float w = given, h = given, d = given;
        float ew = drawn, eh = drawn, ed = drawn;
        const GridGeometryBuilder clamped(w, h, d, packedArgb(0xFF28313F), packedArgb(0xFF3A6AD8),
                                          packedArgb(0xFF080B10));
        const GridGeometryBuilder expected(ew, eh, ed, packedArgb(0xFF28313F), packedArgb(0xFF3A6AD8),
                                           packedArgb(0xFF080B10));
        EXPECT_EQ(clamped.build().vertices, expected.build().vertices) << "size " << given;
    }
}

TEST(EarLevelPlaneGeometryBuilder, CoversTheClampedFootprintAtEarLevelInAFaintColour)
{
    // The width is within the limits and gives x = +-3, but the depth of 45 is held to 30, which
    // gives z = +-15 in the corners below.
    float width = 6.0f, depth = 45.0f;
    const EarLevelPlaneGeometryBuilder builder(width, depth, packedArgb(0xFF7EC8FF));
    const GeometryMesh mesh = builder.build();
    ASSERT_EQ(mesh.primitive, GeometryMesh::triangles);
    ASSERT_EQ(mesh.vertexCount(), 6);
    std::set<std::pair<float, float>> corners;
    for (int i = 0; i < 6; ++i)
    {
        const Vec3 p = positionOf(mesh, i);
        EXPECT_EQ(p.y, 0.0f);
        corners.insert({p.x, p.z});
        EXPECT_EQ(colourOf(mesh, i), packedArgb(0x1F7EC8FF)); // alpha 255 x 0.12 = 31
    }
    // Six vertices form two triangles that share a diagonal, so the set shrinks to four distinct
    // corners.
    EXPECT_EQ(corners, (std::set<std::pair<float, float>>{{-3, -15}, {-3, 15}, {3, -15}, {3, 15}}));
}

TEST(AxisGizmoGeometryBuilder, DrawsFrontLeftAndUpShortOfTheLabels)
{
    const GeometryMesh mesh = AxisGizmoGeometryBuilder(packedArgb(0xFF7EC8FF)).build();
    const auto segments = segmentsOf(mesh);
    ASSERT_EQ(segments.size(), 3u);
    // Front is -z, left is -x and up is +y. The test looks them up by index, so the order of the
    // three axes matters.
    const Vec3 ends[] = {{0, 0, -0.85f}, {-0.85f, 0, 0}, {0, 0.85f, 0}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(segments[i].a, (Vec3{0, 0, 0}));
        EXPECT_EQ(segments[i].b, ends[i]);
        EXPECT_EQ(segments[i].colour, packedArgb(0xFF7EC8FF));
    }
}

TEST(GeometryAppenders, PolylineSphereAndDiscHaveTheirShapes)
{
    std::vector<float> line;
    appendPolyline(line, {{1, 2, 3}}, packedArgb(0xFFFFFFFF));
    EXPECT_TRUE(line.empty()) << "one point draws no line";
    // Three points give two segments and thus four vertices, the middle point being stored twice.
    // The vector is still empty here, so the count covers this call alone.
    appendPolyline(line, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, packedArgb(0xFFFFFFFF));
    GeometryMesh lines{line, GeometryMesh::lines};
    ASSERT_EQ(lines.vertexCount(), 4);
    EXPECT_EQ(positionOf(lines, 1), positionOf(lines, 2)) << "segments join end to start";

    GeometryMesh sphere{{}, GeometryMesh::triangles};
    const Vec3 centre{1.0f, -2.0f, 3.0f};
    appendSphere(sphere.vertices, centre, 0.5f, packedArgb(0xFF102030));
    ASSERT_EQ(sphere.vertexCount(), kSphereVertices);
    for (int i = 0; i < kSphereVertices; ++i)
        ASSERT_NEAR(distance(positionOf(sphere, i), centre), 0.5f, 1e-5f);

    GeometryMesh disc{{}, GeometryMesh::triangles};
    appendFloorDisc(disc.vertices, centre, 0.2f, packedArgb(0xFF102030));
    ASSERT_EQ(disc.vertexCount(), kDiscVertices);
    // The disc is a fan of separate triangles: vertices 0, 3, 6 and so on repeat the centre, and
    // the other two of each triangle lie on the rim, starting at +z. The i % 3 test below relies
    // on this layout.
    EXPECT_EQ(positionOf(disc, 0), centre);
    EXPECT_NEAR(positionOf(disc, 1).z, centre.z + 0.2f, 1e-6f);
    for (int i = 0; i < kDiscVertices; ++i)
    {
        EXPECT_EQ(positionOf(disc, i).y, centre.y);
        if (i % 3 != 0)
        {
            EXPECT_NEAR(distance(positionOf(disc, i), centre), 0.2f, 1e-5f);
        }
    }
}

namespace
{
// Two triangles spanning x -1..3, y 0..2, z -1..5: 4 units wide, so the fit scales by 0.0375.
std::vector<MeshTriangle> smallHead()
{
    // The diagonal from (-1, 0, -1) to (3, 2, 5) belongs to both triangles. The centre of the
    // ranges is (1, 1, 2).
    return {{{-1, 0, -1}, {3, 0, -1}, {3, 2, 5}}, {{-1, 0, -1}, {3, 2, 5}, {-1, 2, 5}}};
}
} // namespace

TEST(HeadFillGeometryBuilder, CentresTheHeadFifteenCentimetresWideFacingTheFrontWall)
{
    const auto head = smallHead();
    const GeometryMesh mesh = HeadFillGeometryBuilder(head, packedArgb(0xFF080B10)).build();
    ASSERT_EQ(mesh.primitive, GeometryMesh::triangles);
    ASSERT_EQ(mesh.vertexCount(), 6);
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 6; ++i)
    {
        minX = std::min(minX, positionOf(mesh, i).x);
        maxX = std::max(maxX, positionOf(mesh, i).x);
        EXPECT_EQ(colourOf(mesh, i), packedArgb(0xFF080B10));
    }
    EXPECT_NEAR(maxX - minX, 0.15f, 1e-6f);
    EXPECT_NEAR(minX, -0.075f, 1e-6f);
    // (3, 2, 5), the model's frontmost corner at +z, lands in front of the listener at -z.
    const Vec3 placed = positionOf(mesh, 2);
    // Fitting gives (3 - 1, 2 - 1, 5 - 2) x 0.0375 = (0.075, 0.0375, 0.1125), and the half turn
    // then negates x and z but leaves the height alone.
    EXPECT_NEAR(placed.x, -0.075f, 1e-6f);
    EXPECT_NEAR(placed.y, 0.0375f, 1e-6f);
    EXPECT_NEAR(placed.z, -0.1125f, 1e-6f);
}

TEST(HeadWireGeometryBuilder, DrawsEveryTriangleEdgeWhereTheFillPutsIt)
{
    const auto head = smallHead();
    const GeometryMesh fill = HeadFillGeometryBuilder(head, packedArgb(0xFF080B10)).build();
    const GeometryMesh wire = HeadWireGeometryBuilder(head, packedArgb(0xFF7EC8FF)).build();
    ASSERT_EQ(wire.primitive, GeometryMesh::lines);
    ASSERT_EQ(wire.vertexCount(), 12); // the shared edge is drawn once per triangle
    for (int t = 0; t < 2; ++t)
    {
        // Edges are expected as a-b, b-c, c-a for each triangle, in the fill's triangle order.
        // Exact equality holds the two builders to the same placement, so the wire lies on the
        // fill without drifting.
        const Vec3 a = positionOf(fill, 3 * t), b = positionOf(fill, 3 * t + 1), c = positionOf(fill, 3 * t + 2);
        const Vec3 expected[] = {a, b, b, c, c, a};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(positionOf(wire, 6 * t + k), expected[k]);
    }

    // An empty head gives an empty mesh that still carries its primitive type.
    const std::vector<MeshTriangle> none;
    EXPECT_EQ(HeadWireGeometryBuilder(none, packedArgb(0xFF7EC8FF)).build().vertexCount(), 0);
    const GeometryMesh emptyFill = HeadFillGeometryBuilder(none, packedArgb(0xFF080B10)).build();
    EXPECT_EQ(emptyFill.vertexCount(), 0);
    EXPECT_EQ(emptyFill.primitive, GeometryMesh::triangles);
}

TEST(TrajectoryGeometryBuilder, DrawsEachPathInItsGesturesColour)
{
    // Colours are text with alpha first, and a leading # is accepted but not needed.
    std::vector<TrajectoryVisual> records{monoRecord({}, 0.5f, "ff112233"), monoRecord({}, 0.5f, "#80aabbcc"),
                                          monoRecord({}, 0.5f)};
    records[0].path = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    records[1].path = {{2, 0, 0}, {2, 0, 1}};
    records[2].path = {{5, 5, 5}}; // a single point draws nothing
    const TrajectoryGeometryBuilder builder(records);
    const auto segments = segmentsOf(builder.build());
    // Paths of three, two and one points give 2 + 1 + 0 segments, so index 1 is still the first
    // path and index 2 the second.
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[1].colour, packedArgb(0xFF112233));
    EXPECT_EQ(segments[2].colour, packedArgb(0x80AABBCC));
    EXPECT_EQ(segments[2].a, (Vec3{2, 0, 0}));

    records.clear(); // the builder sees the list as it is now
    const GeometryMesh empty = builder.build();
    EXPECT_EQ(empty.vertexCount(), 0);
    EXPECT_EQ(empty.primitive, GeometryMesh::lines);
}

TEST(SourceGeometryBuilder, MonoDrawsOneSphereStereoTwoChannelsAndADimCentre)
{
    std::vector<TrajectoryVisual> records{monoRecord({1, 0.5f, -1}, 0.3f), stereoRecord()};
    const GeometryMesh mesh = SourceGeometryBuilder(records, packedArgb(0xFF080B10)).build();
    ASSERT_EQ(mesh.primitive, GeometryMesh::triangles);
    // One sphere for the mono record and three for the stereo one, appended as left, right,
    // centre; the offsets below follow that order.
    ASSERT_EQ(mesh.vertexCount(), 4 * kSphereVertices);

    // The sphere's radius does not follow the level: 0.3 here and the silent right channel both
    // get 0.06.
    EXPECT_NEAR(sphereRadius(mesh, 0, records[0].source), 0.06f, 1e-5f);
    EXPECT_EQ(colourOf(mesh, 0), packedArgb(0xFF4FC3F7));
    EXPECT_NEAR(sphereRadius(mesh, kSphereVertices, records[1].leftSource), 0.06f, 1e-5f);
    EXPECT_NEAR(sphereRadius(mesh, 2 * kSphereVertices, records[1].rightSource), 0.06f, 1e-5f);
    EXPECT_NEAR(sphereRadius(mesh, 3 * kSphereVertices, records[1].source), 0.04f, 1e-5f);
    EXPECT_EQ(colourOf(mesh, kSphereVertices), packedArgb(0xFF203040));
    // The centre marker is dimmed by mixing the gesture's colour half-way towards the colour given
    // to the builder, not by lowering its alpha.
    EXPECT_EQ(colourOf(mesh, 3 * kSphereVertices),
              packedArgb(0xFF203040).interpolatedWith(packedArgb(0xFF080B10), 0.5f));
}

TEST(HaloGeometryBuilder, RadiusGrowsWithTheSquareOfTheLevelAndSilenceHasNoHalo)
{
    // The radius is 0.06 + 0.12 x level squared, with the level held to 1. Level 0.5 gives 0.06 +
    // 0.03 = 0.09, and level 2 stays at 0.18.
    const std::vector<std::tuple<float, float>> cases = {
        {1.0f, 0.18f},
        {2.0f, 0.18f},
        {0.5f, 0.09f},
        {0.001f, 0.06f},
    };
    for (const auto& [level, radius] : cases)
    {
        std::vector<TrajectoryVisual> records{monoRecord({0, 1, -2}, level, "ff112233")};
        const GeometryMesh mesh = HaloGeometryBuilder(records).build();
        ASSERT_EQ(mesh.vertexCount(), kSphereVertices) << "level " << level;
        EXPECT_NEAR(sphereRadius(mesh, 0, records[0].source), radius, 1e-5f) << "level " << level;
        EXPECT_EQ(colourOf(mesh, 0), packedArgb(0x59112233)); // alpha 255 x 0.35 = 89
    }
    // The sign has to be tested before squaring, since -1 squared would give the largest halo.
    for (const float silent : {0.0f, -1.0f})
    {
        std::vector<TrajectoryVisual> records{monoRecord({0, 1, -2}, silent)};
        EXPECT_EQ(HaloGeometryBuilder(records).build().vertexCount(), 0) << "level " << silent;
    }

    // Stereo: one halo per sounding channel, at that channel's source.
    std::vector<TrajectoryVisual> stereo{stereoRecord()};
    const GeometryMesh mesh = HaloGeometryBuilder(stereo).build();
    ASSERT_EQ(mesh.vertexCount(), kSphereVertices);
    // The left level of 0.8 gives 0.64 x 0.12 + 0.06 = 0.1368; the right channel is at 0 and adds
    // no vertices.
    EXPECT_NEAR(sphereRadius(mesh, 0, stereo[0].leftSource), 0.8f * 0.8f * 0.12f + 0.06f, 1e-5f);
}

TEST(SourceDropLineGeometryBuilder, DropsToEarLevelUnlessAlreadyThere)
{
    std::vector<TrajectoryVisual> records{monoRecord({1, 1.2f, -2}, 0.5f, "ff112233"), monoRecord({2, 0.0f, 3}, 0.5f),
                                          stereoRecord()};
    const auto segments = segmentsOf(SourceDropLineGeometryBuilder(records).build());
    ASSERT_EQ(segments.size(), 2u); // the source at y = 0 has none; the stereo record one, under its centre
    EXPECT_EQ(segments[0].a, (Vec3{1, 1.2f, -2}));
    // The line goes straight down, so x and z stay those of the source and y becomes 0.
    EXPECT_EQ(segments[0].b, (Vec3{1, 0, -2}));
    EXPECT_EQ(segments[0].colour, packedArgb(0x8C112233)); // alpha 255 x 0.55 = 140
    EXPECT_EQ(segments[1].a, records[2].source);
}

TEST(SourceShadowGeometryBuilder, OneDiscOnEarLevelUnderEverySource)
{
    // The second record is silent and already at ear level, yet it keeps its disc, unlike its halo
    // or drop line.
    std::vector<TrajectoryVisual> records{monoRecord({1, 1.2f, -2}, 0.5f, "ff112233"), monoRecord({2, 0.0f, 3}, 0.0f),
                                          stereoRecord()};
    const GeometryMesh mesh = SourceShadowGeometryBuilder(records).build();
    ASSERT_EQ(mesh.primitive, GeometryMesh::triangles);
    ASSERT_EQ(mesh.vertexCount(), 3 * kDiscVertices);
    EXPECT_EQ(positionOf(mesh, 0), (Vec3{1, 0, -2}));
    EXPECT_EQ(colourOf(mesh, 0), packedArgb(0x66112233)); // alpha 255 x 0.4 = 102
    EXPECT_EQ(positionOf(mesh, kDiscVertices), (Vec3{2, 0, 3}));
    // A stereo record gets a single disc under its centre source, not one per channel.
    EXPECT_EQ(positionOf(mesh, 2 * kDiscVertices), (Vec3{0, 0, -2}));
    for (int i = 0; i < mesh.vertexCount(); ++i)
        ASSERT_EQ(positionOf(mesh, i).y, 0.0f);
}
