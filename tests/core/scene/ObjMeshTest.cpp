/*
 * Tests turning OBJ text into triangles and bounds, and reading a single corner reference. The
 * mesh tests parse small texts whose vertices are numbered by their x coordinate, then read the
 * triangles back as those numbers. A bad reference drops its face, while a bad number keeps its
 * vertex, since dropping one would shift the references after it. Parsing again replaces the
 * earlier result, even when the new text yields nothing.
 */
#include "core/scene/ObjMesh.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace qv::orvela::core;

namespace
{
// Vertex k of the fixtures sits at x = k (1-based, like OBJ references), so a corner's x names
// the vertex it came from.
std::string numberedVertices(int count)
{
    std::string text;
    for (int k = 1; k <= count; ++k)
        text += "v " + std::to_string(k) + " 0 0\n";
    return text;
}

using Corners = std::array<int, 3>;

// The casts are exact because the fixtures use small whole numbers for x.
std::vector<Corners> cornersOf(const ObjMesh& mesh)
{
    std::vector<Corners> corners;
    for (const auto& t : mesh.triangles)
        corners.push_back({static_cast<int>(t.a.x), static_cast<int>(t.b.x), static_cast<int>(t.c.x)});
    return corners;
}

struct FaceCase
{
    const char* label;
    std::string text;
    std::vector<Corners> triangles;
};
} // namespace

TEST(ObjMesh, FacesBecomeFansAndBadReferencesDropTheWholeFace)
{
    // References resolve against the vertices read so far, which is why a face naming a later
    // vertex is dropped. In the second negative case the numbering restarts, so the fourth vertex
    // has x = 1: -1, -2 and -3 then mean vertices 4, 3 and 2, read back as 1, 3, 2.
    const FaceCase cases[] = {
        {"quad fans round its first corner", numberedVertices(4) + "f 1 2 3 4\n", {{1, 2, 3}, {1, 3, 4}}},
        {"pentagon", numberedVertices(5) + "f 5 4 3 2 1\n", {{5, 4, 3}, {5, 3, 2}, {5, 2, 1}}},
        {"vertex/texture/normal forms", numberedVertices(3) + "f 1/5/7 2//7 3\n", {{1, 2, 3}}},
        {"negative references count back", numberedVertices(3) + "f -3 -2 -1\n", {{1, 2, 3}}},
        {"negative after more vertices",
         numberedVertices(3) + "f -1 -2 -3\n" + numberedVertices(1) + "f -1 -2 -3\n",
         {{3, 2, 1}, {1, 3, 2}}},
        {"reference past the end", numberedVertices(8) + "f 1 2 9\n", {}},
        {"reference zero", numberedVertices(8) + "f 0 1 2\n", {}},
        {"too far back", numberedVertices(3) + "f -4 1 2\n", {}},
        {"vertex defined later", numberedVertices(2) + "f 1 2 3\n" + numberedVertices(3), {}},
        {"two corners", numberedVertices(3) + "f 1 2\n", {}},
        {"no corners", numberedVertices(3) + "f\n", {}},
        {"corner without digits", numberedVertices(3) + "f 1 2 x\n", {}},
        {"a dropped face leaves the next", numberedVertices(3) + "f 1 2 7\nf 3 2 1\n", {{3, 2, 1}}},
        {"CRLF line ends", "v 1 0 0\r\nv 2 0 0\r\nv 3 0 0\r\nf 1 2 3\r\n", {{1, 2, 3}}},
        {"tabs and no final line end", "v\t1 0 0\nv 2 0 0\nv 3 0 0\nf\t1\t2\t3", {{1, 2, 3}}},
        {"skipped lines",
         "# head\r\nmtllib head.mtl\r\no Head\r\n" + numberedVertices(3) +
             "vt 0.5 0.5\nvn 0 0 1\ng face\ns 1\nusemtl skin\n\nf 1/1/1 2/1/1 3/1/1\n",
         {{1, 2, 3}}},
    };
    for (const auto& c : cases)
    {
        ObjMesh mesh;
        // The result is true exactly when the text produced a triangle, so a dropped face followed
        // by a good one still succeeds.
        EXPECT_EQ(mesh.parse(c.text), !c.triangles.empty()) << c.label;
        EXPECT_EQ(cornersOf(mesh), c.triangles) << c.label;
    }
}

TEST(ObjMesh, UnreadableNumbersCountAsZeroAndKeepTheVertex)
{
    ObjMesh mesh;
    // Missing, garbage and non-finite numbers all read as 0, but every v line still makes a
    // vertex, so the face's references stay in step with the file.
    ASSERT_TRUE(mesh.parse("v 1.5 2\nv abc 4 +5\nv nan inf 1e99\nv 7 8 9 10\nf 1 2 3 4\n"));
    ASSERT_EQ(mesh.triangles.size(), 2u);
    EXPECT_EQ(mesh.triangles[0].a, (Vec3{1.5f, 2.0f, 0.0f}));
    EXPECT_EQ(mesh.triangles[0].b, (Vec3{0.0f, 4.0f, 5.0f}));
    EXPECT_EQ(mesh.triangles[0].c, (Vec3{0.0f, 0.0f, 0.0f}));
    // The four corners fan into two triangles, and the second ends at the fourth vertex. Its extra
    // value, 10, is ignored.
    EXPECT_EQ(mesh.triangles[1].c, (Vec3{7.0f, 8.0f, 9.0f}));
}

TEST(ObjMesh, BoundsCoverEveryVertexAndParseReplacesThePreviousMesh)
{
    ObjMesh mesh;
    ASSERT_TRUE(mesh.parse("v -1 2 3\nv 4 -5 6\nv 0 0 -7\nv 9 9 9\nf 1 2 3\n"));
    EXPECT_EQ(mesh.boundsMin, (Vec3{-1, -5, -7}));
    EXPECT_EQ(mesh.boundsMax, (Vec3{9, 9, 9})) << "the unused fourth vertex counts too";

    // The mesh still holds the triangle and bounds from above on the first pass, so leftovers
    // would show. The last text has a face but no vertices to refer to.
    for (const char* empty : {"", "\n\n", "# nothing\r\n", "f 1 2 3\n"})
    {
        EXPECT_FALSE(mesh.parse(empty)) << '"' << empty << '"';
        EXPECT_TRUE(mesh.triangles.empty());
        EXPECT_EQ(mesh.boundsMin, (Vec3{}));
        EXPECT_EQ(mesh.boundsMax, (Vec3{}));
    }
}

TEST(ObjFaceIndex, ReadsOneCornerReference)
{
    struct Case
    {
        const char* token;
        int vertexCount;
        bool ok;
        int index;
    };
    // A positive reference k gives k - 1 and a negative one gives vertexCount + k, so with 3
    // vertices both 3 and -1 give 2. The largest counts check that this arithmetic doesn't
    // overflow. A leading plus is refused here, although coordinates accept it.
    const Case cases[] = {
        {"1", 3, true, 0},
        {"3", 3, true, 2},
        {"-1", 3, true, 2},
        {"-3", 3, true, 0},
        {"2/9/9", 3, true, 1},
        {"2//9", 3, true, 1},
        {"2abc", 3, true, 1}, // reading stops at the first non-digit
        {"4", 3, false, -1},
        {"0", 3, false, -1},
        {"-0", 3, false, -1},
        {"-4", 3, false, -1},
        {"1", 0, false, -1},
        {"", 3, false, -1},
        {"/1", 3, false, -1},
        {"-", 3, false, -1},
        {"+1", 3, false, -1},
        {" 1", 3, false, -1},
        {"2147483647", 2147483647, true, 2147483646},
        {"2147483648", 2147483647, false, -1}, // does not fit a 32-bit int
        {"-2147483648", 2147483647, false, -1},
        {"99999999999999999999999", 3, false, -1},
        {"-2147483647", 2147483647, true, 0},
    };
    for (const auto& c : cases)
    {
        int index = -1;
        EXPECT_EQ(parseObjFaceIndex(c.token, c.vertexCount, index), c.ok) << '"' << c.token << '"';
        // For a refused token just the return value is checked, so the test sets no rule for what
        // the index then holds.
        if (c.ok)
        {
            EXPECT_EQ(index, c.index) << '"' << c.token << '"';
        }
    }
}
