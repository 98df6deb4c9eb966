/*
 * Tests where caption and axis label quads land in the world, how big they are and when they are
 * hidden. The helpers build a simple camera, measure a quad's centre and edges, and work out the
 * world size of a pixel independently of the layout code. Captions are checked for their drop
 * below the source, labels for staying centred on their anchor.
 */
#include "core/scene/CaptionLayout.h"
#include "core/scene/AxisGizmoLayout.h"
#include "core/scene/OrbitCamera.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qv::orvela::core;

namespace
{
Mat4 cameraOnZAxis(float eyeZ)
{
    return makeLookAtMatrix({0.0f, 0.0f, eyeZ}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
}

Vec3 centreOf(const CaptionQuad& q)
{
    return {(q.topLeft.x + q.bottomRight.x) / 2, (q.topLeft.y + q.bottomRight.y) / 2,
            (q.topLeft.z + q.bottomRight.z) / 2};
}

Vec3 minus(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

float lengthOf(const Vec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

float dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The world size of a screen pixel at the given depth in a 700 px viewport.
float unitAt(float depth)
{
    // Half of the 45 degree field is 22.5 degrees, and 0.017453292 turns degrees into radians. At
    // depth 8 the viewport spans 6.63 m, so a pixel is 6.63 / 700 = 0.0095 m.
    return 2.0f * std::tan(22.5f * 0.017453292f) * depth / 700.0f;
}
} // namespace

TEST(CaptionLayout, HangsAtLeastTwentySixCentimetresBelowTheSourceOnePixelPerTexel)
{
    const CaptionLayout layout;
    // 22 px tall at scale 1, 8 m away: 4 px + half the height is only 0.142 m, so the floor wins.
    const CaptionQuad near = layout.layoutCaption({0, 0, 0}, 100, 22, cameraOnZAxis(8.0f), 700, 1.0f);
    ASSERT_TRUE(near.visible);
    const float unit = unitAt(8.0f);
    EXPECT_NEAR(unit, 0.0095f, 0.0001f);
    EXPECT_NEAR(centreOf(near).y, -0.26f, 1e-5f);
    EXPECT_NEAR(near.topLeft.y - near.bottomLeft.y, 22 * unit, 1e-5f);
    EXPECT_NEAR(near.topRight.x - near.topLeft.x, 100 * unit, 1e-5f);
    EXPECT_NEAR(near.topLeft.x, -50 * unit, 1e-5f);

    // 30 m away the caption itself is bigger than the floor: 4 px + 11 px = 0.53 m.
    const CaptionQuad far = layout.layoutCaption({0, 0, 0}, 100, 22, cameraOnZAxis(30.0f), 700, 1.0f);
    ASSERT_TRUE(far.visible);
    EXPECT_NEAR(centreOf(far).y, -(15 * unitAt(30.0f)), 1e-4f);
    EXPECT_NEAR(centreOf(far).y, -0.53f, 0.005f);

    // The gap above the caption grows with the display scale.
    const CaptionQuad scaled = layout.layoutCaption({0, 0, 0}, 100, 44, cameraOnZAxis(8.0f), 700, 10.0f);
    // At scale 10 the 4 px gap becomes 40 px, about 0.38 m. The centre is then 62 px down, well
    // past the 0.26 m floor, so the gap decides the position.
    EXPECT_NEAR(scaled.topLeft.y, -40 * unit, 1e-5f);
}

TEST(CaptionLayout, FacesTheCameraAndDropsAlongTheWorldVertical)
{
    OrbitCamera camera;
    // At 0.4 degrees per pixel, 60 px raises the pitch from 20 to 44 degrees.
    camera.orbit(40.0f, 60.0f); // looking down steeply, so screen-down is not world-down
    const Mat4 view = camera.getViewMatrix();
    const Vec3 source{1.0f, 0.5f, -1.5f};
    const CaptionQuad quad = CaptionLayout().layoutCaption(source, 80, 20, view, 600, 1.0f);
    ASSERT_TRUE(quad.visible);
    const Vec3 centre = centreOf(quad);
    EXPECT_NEAR(centre.x, source.x, 1e-5f);
    EXPECT_NEAR(centre.z, source.z, 1e-5f);
    EXPECT_LT(centre.y, source.y - 0.259f);

    // The quad lies in a plane parallel to the screen: square to the camera's viewing axis.
    const Vec3 viewingAxis{view.m[2], view.m[6], view.m[10]};
    const Vec3 across = minus(quad.topRight, quad.topLeft);
    const Vec3 upwards = minus(quad.topLeft, quad.bottomLeft);
    EXPECT_NEAR(dot(across, viewingAxis) / lengthOf(across), 0.0f, 1e-5f);
    EXPECT_NEAR(dot(upwards, viewingAxis) / lengthOf(upwards), 0.0f, 1e-5f);
    EXPECT_NEAR(dot(across, upwards), 0.0f, 1e-6f);
    EXPECT_GT(upwards.y, 0.0f);
}

TEST(CaptionLayout, IsHiddenBehindOrTooNearTheCameraOrWithoutViewportHeight)
{
    const CaptionLayout layout;
    const Mat4 view = cameraOnZAxis(8.0f);
    struct Case
    {
        const char* label;
        Vec3 anchor;
        int viewportHeight;
        bool visible;
    };
    // The eye is at z = 8 looking towards the origin, so the depth is 8 - z: -1, 0, 0.05 and 0.2
    // for the first four anchors. The near limit is thus pinned between 0.05 and 0.2 m.
    const Case cases[] = {
        {"behind the camera", {0, 0, 9}, 700, false}, {"in the eye's plane", {3, 0, 8}, 700, false},
        {"0.05 m ahead", {0, 0, 7.95f}, 700, false},  {"0.2 m ahead", {0, 0, 7.8f}, 700, true},
        {"no viewport height", {0, 0, 0}, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layout.layoutCaption(c.anchor, 50, 20, view, c.viewportHeight, 1.0f).visible, c.visible) << c.label;
    EXPECT_FALSE(AxisGizmoLayout().layoutLabel({0, 0, 9}, 50, 20, view, 700).visible);
}

TEST(AxisGizmoLayout, CentresTheLabelOnItsAnchor)
{
    // The anchor lies off the viewing axis but still in the plane z = 0, so its depth is 3.6 and
    // the pixel size for that depth applies.
    const Mat4 view = cameraOnZAxis(3.6f);
    const CaptionQuad quad = AxisGizmoLayout().layoutLabel({-1, 0, 0}, 40, 16, view, 700);
    ASSERT_TRUE(quad.visible);
    const Vec3 centre = centreOf(quad);
    EXPECT_NEAR(centre.x, -1.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    const float unit = unitAt(3.6f);
    EXPECT_NEAR(quad.topRight.x - quad.topLeft.x, 40 * unit, 1e-5f);
    EXPECT_NEAR(quad.topLeft.y - quad.bottomLeft.y, 16 * unit, 1e-5f);
}
