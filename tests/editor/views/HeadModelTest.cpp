/*
 * Checks the compiled-in head model at three stages: the raw OBJ text, the triangles from
 * loadHeadModel() and the mesh HeadFillGeometryBuilder makes of them. The face counts of the first
 * test fix the triangle count of the second and the vertex count of the third, so a changed model
 * needs new numbers in all three. Each test starts from the model afresh, so their order does not
 * matter.
 */
#include "editor/views/HeadModel.h"

#include "core/scene/geometry/HeadFillGeometryBuilder.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

using namespace qv::orvela;

namespace
{
// Starts inside out, so the first point added sets both corners; with no points, low stays above
// high.
struct Box
{
    core::Vec3 low{1e9f, 1e9f, 1e9f};
    core::Vec3 high{-1e9f, -1e9f, -1e9f};

    void add(const core::Vec3& p)
    {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
};
} // namespace

TEST(HeadModel, CompiledInModelIsCrlfObjWithHeadAndEyeObjectsOfQuadsAndTriangles)
{
    const std::string text(BinaryData::dummyhead_obj, static_cast<size_t>(BinaryData::dummyhead_objSize));
    std::istringstream lines(text);
    int v = 0, vt = 0, vn = 0, quads = 0, triangles = 0, objects = 0, lfOnly = 0;
    for (std::string line; std::getline(lines, line);)
    {
        // getline drops only the '\n', so a CRLF line still ends in '\r', even a blank one.
        if (line.empty() || line.back() != '\r')
            ++lfOnly;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        v += kind == "v";
        vt += kind == "vt";
        vn += kind == "vn";
        objects += kind == "o";
        if (kind == "f")
        {
            int corners = 0;
            // Extraction skips whitespace, the trailing '\r' included, so it never counts as a
            // corner.
            for (std::string corner; words >> corner; ++corners)
                EXPECT_EQ(std::count(corner.begin(), corner.end(), '/'), 2) << line;
            (corners == 4 ? quads : triangles) += 1;
        }
    }
    EXPECT_EQ(lfOnly, 0);
    EXPECT_EQ(objects, 2);
    EXPECT_EQ(v, 3670);
    EXPECT_EQ(vt, 3670);
    EXPECT_EQ(vn, 3670);
    EXPECT_EQ(quads, 3516);
    EXPECT_EQ(triangles, 288);
}

TEST(HeadModel, LoadsEveryFaceAsTrianglesWithTheModelsExtents)
{
    const auto head = loadHeadModel();
    ASSERT_EQ(head.size(), 7320u); // 3516 quads x 2 + 288 triangles
    Box box;
    for (const auto& t : head)
        for (const auto& p : {t.a, t.b, t.c})
            box.add(p);
    EXPECT_NEAR(box.low.x, -8.461f, 0.002f);
    EXPECT_NEAR(box.high.x, 8.461f, 0.002f);
    EXPECT_NEAR(box.low.y, -18.5f, 0.002f);
    EXPECT_NEAR(box.high.y, 10.994f, 0.002f);
    EXPECT_NEAR(box.low.z, -10.7f, 0.002f);
    EXPECT_NEAR(box.high.z, 11.541f, 0.002f);
}

TEST(HeadModel, FitsFifteenCentimetresWideFacingTheFrontWall)
{
    const auto head = loadHeadModel();
    const auto mesh = core::HeadFillGeometryBuilder(head, {255, 8, 11, 16}).build();
    // Triangles share no vertices: 7320 x 3 = 21960.
    ASSERT_EQ(mesh.vertexCount(), 3 * 7320);
    Box box;
    core::Vec3 front{0.0f, 0.0f, 1e9f};
    for (int i = 0; i < mesh.vertexCount(); ++i)
    {
        const float* f = &mesh.vertices[static_cast<size_t>(i * core::kVertexFloats)];
        const core::Vec3 p{f[0], f[1], f[2]};
        box.add(p);
        if (p.z < front.z)
            front = p;
    }
    // One scale serves all axes: 0.15 / 16.922 model units of width is about 0.00886, so the
    // height of 29.494 becomes 0.2614 and the depth of 22.241 becomes 0.1971.
    EXPECT_NEAR(box.high.x - box.low.x, 0.15f, 1e-5f);
    EXPECT_NEAR(box.high.y - box.low.y, 0.2614f, 0.001f);
    EXPECT_NEAR(box.high.z - box.low.z, 0.1971f, 0.001f);
    // The sum is twice the centre's x.
    EXPECT_NEAR(box.low.x + box.high.x, 0.0f, 1e-5f) << "centred on the listener";
    // The nose tip is the frontmost point: on the middle line, towards the front wall (-z).
    EXPECT_NEAR(front.x, 0.0f, 1e-4f);
    EXPECT_NEAR(front.z, box.low.z, 1e-6f);
    EXPECT_LT(front.z, -0.09f);
}
