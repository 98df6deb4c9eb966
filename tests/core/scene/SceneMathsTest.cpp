/*
 * Feeds hand-picked points and meshes through the view, projection and head-fit functions and
 * compares the results with values worked out by hand. The matrix tests share one helper that
 * multiplies a point by a matrix and keeps the resulting w. View results are then compared
 * directly, while projection results are divided by w first. The head-fit tests run in two steps,
 * first computing a centre and scale from a mesh, then placing a corner with them.
 */
#include "core/scene/SceneMaths.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace qv::orvela::core;

namespace
{

// Multiplies the matrix by a column vector, reading elements as at(column, row). With w = 1 the
// translation applies, and with w = 0 it drops out, which is how a pure direction is tested.
std::array<float, 4> transform(const Mat4& matrix, Vec3 p, float w = 1.0f)
{
    std::array<float, 4> out{};
    const float in[4] = {p.x, p.y, p.z, w};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out[static_cast<std::size_t>(row)] += matrix.at(column, row) * in[column];
    return out;
}

// Also requires w to be 1, because nothing here divides by it; a projected point would have to be
// divided first.
void expectPoint(const std::array<float, 4>& actual, Vec3 expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual[0], expected.x, tolerance);
    EXPECT_NEAR(actual[1], expected.y, tolerance);
    EXPECT_NEAR(actual[2], expected.z, tolerance);
    EXPECT_NEAR(actual[3], 1.0f, tolerance);
}

struct PlanePoint
{
    float x = 0.0f;
    float y = 0.0f;
};

} // namespace

TEST(SceneMaths, Distance2DAndDegrees)
{
    EXPECT_FLOAT_EQ(distance2D(PlanePoint{1.0f, 2.0f}, PlanePoint{4.0f, 6.0f}), 5.0f);
    EXPECT_FLOAT_EQ(distance2D(PlanePoint{4.0f, 6.0f}, PlanePoint{1.0f, 2.0f}), 5.0f);
    EXPECT_FLOAT_EQ(degreesToRadians(180.0f), 3.1415926f);
    EXPECT_FLOAT_EQ(degreesToRadians(-90.0f), -1.5707963f);
}

TEST(SceneMaths, LookAtPutsTheEyeAtTheOriginLookingDownMinusZ)
{
    const Vec3 eye{3.0f, 2.0f, 4.0f};
    const Vec3 target{1.0f, 0.5f, -1.0f};
    const auto view = makeLookAtMatrix(eye, target, {0.0f, 1.0f, 0.0f});

    // Target minus eye is (-2, -1.5, -5), whose squares are 4, 2.25 and 25, so the target lies
    // about 5.59 in front of the eye.
    const float distance = std::sqrt(4.0f + 2.25f + 25.0f);
    expectPoint(transform(view, eye), {0.0f, 0.0f, 0.0f});
    expectPoint(transform(view, target), {0.0f, 0.0f, -distance});

    // World up stays up in the view and the rotation keeps lengths.
    const auto up = transform(view, {0.0f, 1.0f, 0.0f}, 0.0f);
    EXPECT_GT(up[1], 0.0f);
    EXPECT_NEAR(up[0], 0.0f, 1e-6f);
    EXPECT_NEAR(up[0] * up[0] + up[1] * up[1] + up[2] * up[2], 1.0f, 1e-5f);
    EXPECT_EQ(view.m[3], 0.0f);
    EXPECT_EQ(view.m[15], 1.0f);
}

TEST(SceneMaths, LookAtMapsWorldRightToViewRight)
{
    // A camera behind the listener looking forward (towards -z) sees +x on its right.
    const auto view = makeLookAtMatrix({0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    expectPoint(transform(view, {1.0f, 0.0f, 0.0f}), {1.0f, 0.0f, -5.0f});
}

TEST(SceneMaths, LookAtWithCoincidentEyeAndTargetStaysFinite)
{
    // Here eye equals target, so the viewing direction has zero length and cannot be normalised;
    // the second pair has a zero up vector as well.
    for (const auto& [eye, up] : {std::pair{Vec3{1.0f, 1.0f, 1.0f}, Vec3{0.0f, 1.0f, 0.0f}},
                                  std::pair{Vec3{0.0f, 0.0f, 0.0f}, Vec3{0.0f, 0.0f, 0.0f}}})
    {
        const auto view = makeLookAtMatrix(eye, eye, up);
        for (const float element : view.m)
            EXPECT_TRUE(std::isfinite(element));
    }
    // Looking straight along up is degenerate too.
    const auto down = makeLookAtMatrix({0.0f, 5.0f, 0.0f}, {}, {0.0f, 1.0f, 0.0f});
    for (const float element : down.m)
        EXPECT_TRUE(std::isfinite(element));
}

TEST(SceneMaths, PerspectiveMapsNearAndFarToTheDepthRangeEnds)
{
    const auto projection = makePerspectiveMatrix(90.0f, 2.0f, 0.5f, 40.0f);
    // Half of 90 degrees has tangent 1, so the y scale is 1 and the x scale is 1 / aspect = 1 / 2.
    EXPECT_NEAR(projection.m[0], 0.5f, 1e-6f);
    EXPECT_NEAR(projection.m[5], 1.0f, 1e-6f);
    EXPECT_EQ(projection.m[11], -1.0f);
    EXPECT_EQ(projection.m[15], 0.0f);
    // Elements 10 and 14 are left out because they hold the depth mapping, which the near and far
    // points below test.
    for (const std::size_t i : {1u, 2u, 3u, 4u, 6u, 7u, 8u, 9u, 12u, 13u})
        EXPECT_EQ(projection.m[i], 0.0f) << "element " << i;

    const auto nearPoint = transform(projection, {0.0f, 0.0f, -0.5f});
    const auto farPoint = transform(projection, {0.0f, 0.0f, -40.0f});
    EXPECT_NEAR(nearPoint[2] / nearPoint[3], -1.0f, 1e-5f);
    EXPECT_NEAR(farPoint[2] / farPoint[3], 1.0f, 1e-4f);

    // The edge of a 90 degree view lies on the edge of the screen.
    const auto edge = transform(projection, {0.0f, 3.0f, -3.0f});
    // At z = -3 the w is 3, so y = 3 divides to exactly 1.
    EXPECT_NEAR(edge[1] / edge[3], 1.0f, 1e-5f);
}

TEST(SceneMaths, HeadMeshFitCentresAndScalesByWidthAcrossX)
{
    const std::vector<MeshTriangle> mesh = {
        {{-2.0f, 1.0f, 5.0f}, {0.0f, 3.0f, 0.0f}, {1.0f, 2.0f, -1.0f}},
        {{4.0f, 2.0f, 0.0f}, {0.0f, 1.5f, 2.0f}, {3.0f, 1.0f, 1.0f}},
    };
    const auto fit = computeHeadMeshFit(mesh, 0.15f);
    // The x range -2..4 gives centre 1 and width 6, hence scale 0.15 / 6 = 0.025.
    EXPECT_EQ(fit.centre, (Vec3{1.0f, 2.0f, 2.0f}));
    EXPECT_FLOAT_EQ(fit.scale, 0.025f);

    // Placed, the widest corners sit at +-half the target width; heights keep proportions.
    const auto placed = applyHeadMeshFit(fit, {4.0f, 3.0f, 5.0f});
    EXPECT_FLOAT_EQ(placed.x, 0.075f);
    EXPECT_FLOAT_EQ(placed.y, 0.025f);
    EXPECT_FLOAT_EQ(placed.z, 0.075f);

    // Turned half a turn, the front (+z) faces -z and right becomes left.
    EXPECT_EQ(flipXZ(placed), (Vec3{-0.075f, 0.025f, -0.075f}));
}

TEST(SceneMaths, HeadMeshFitOfEmptyOrFlatMesh)
{
    const auto empty = computeHeadMeshFit({}, 0.15f);
    EXPECT_EQ(empty.centre, (Vec3{}));
    EXPECT_EQ(empty.scale, 1.0f);

    const std::vector<MeshTriangle> flat = {{{2.0f, 0.0f, 0.0f}, {2.0f, 4.0f, 0.0f}, {2.0f, 0.0f, 6.0f}}};
    const auto fit = computeHeadMeshFit(flat, 0.15f);
    EXPECT_EQ(fit.centre, (Vec3{2.0f, 2.0f, 3.0f}));
    // All corners share x = 2, so the width is 0 and dividing by it would give no usable scale;
    // the centre still comes from the y and z ranges.
    EXPECT_EQ(fit.scale, 1.0f);
}
