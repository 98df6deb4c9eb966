/*
 * Tests an orbiting camera through its eye position and matrices. The helpers turn the eye
 * position back into distance, yaw and pitch, which lets drags and zooms be checked without access
 * to the camera's state. Within a test the calls build on one another, so the expected angles and
 * distances depend on their order.
 */
#include "core/scene/OrbitCamera.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qv::orvela::core;

namespace
{
float distanceFromOrigin(const Vec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Yaw is measured from +z towards +x and comes back within a half turn either way, so whole turns
// disappear.
float yawDegreesOf(const Vec3& eye)
{
    return std::atan2(eye.x, eye.z) / 0.017453292f;
}

float pitchDegreesOf(const Vec3& eye)
{
    return std::asin(eye.y / distanceFromOrigin(eye)) / 0.017453292f;
}
} // namespace

TEST(OrbitCamera, StartsBehindTheListenerToTheRightLookingAtTheFrontWall)
{
    const OrbitCamera camera;
    const Vec3 eye = camera.getEyePosition();
    // Yaw 35, pitch 20 and distance 8 give y = 8 sin 20 = 2.736 and a horizontal reach of 7.518,
    // which splits into x = 4.312 and z = 6.158.
    EXPECT_NEAR(eye.x, 4.312f, 0.002f);
    EXPECT_NEAR(eye.y, 2.736f, 0.002f);
    EXPECT_NEAR(eye.z, 6.158f, 0.002f);

    // The view maps the origin straight ahead, 8 m down the camera's -z axis.
    const Mat4 view = camera.getViewMatrix();
    EXPECT_NEAR(view.m[12], 0.0f, 1e-5f);
    EXPECT_NEAR(view.m[13], 0.0f, 1e-5f);
    EXPECT_NEAR(view.m[14], -8.0f, 1e-5f);
}

TEST(OrbitCamera, DragTurnsPointFourDegreesPerPixelAndPitchStopsAtSixty)
{
    OrbitCamera camera;
    camera.orbit(150.0f, 0.0f);
    EXPECT_NEAR(yawDegreesOf(camera.getEyePosition()), 35.0f - 60.0f, 1e-3f);
    EXPECT_NEAR(pitchDegreesOf(camera.getEyePosition()), 20.0f, 1e-3f);

    camera.orbit(0.0f, 25.0f);
    EXPECT_NEAR(pitchDegreesOf(camera.getEyePosition()), 30.0f, 1e-3f);
    camera.orbit(0.0f, 5000.0f);
    EXPECT_NEAR(pitchDegreesOf(camera.getEyePosition()), 60.0f, 1e-3f);
    camera.orbit(0.0f, -100000.0f);
    EXPECT_NEAR(pitchDegreesOf(camera.getEyePosition()), -60.0f, 1e-3f);
    EXPECT_NEAR(distanceFromOrigin(camera.getEyePosition()), 8.0f, 1e-4f) << "orbiting keeps the distance";

    // This drag adds 900 * 0.4 = 360 degrees.
    camera.orbit(-900.0f, 0.0f); // yaw is not wrapped, but a full turn looks the same
    EXPECT_NEAR(yawDegreesOf(camera.getEyePosition()), 35.0f - 60.0f, 1e-2f);
}

TEST(OrbitCamera, ZoomScalesTheDistanceExponentiallyWithinHalfAMetreAndSixty)
{
    OrbitCamera camera;
    // The distance is multiplied by e to the given amount, so log 2 doubles 8 to 16 and its
    // negative undoes that.
    camera.zoom(std::log(2.0f));
    EXPECT_NEAR(distanceFromOrigin(camera.getEyePosition()), 16.0f, 1e-4f);
    camera.zoom(-std::log(2.0f));
    EXPECT_NEAR(distanceFromOrigin(camera.getEyePosition()), 8.0f, 1e-4f);
    camera.zoom(-50.0f);
    EXPECT_NEAR(distanceFromOrigin(camera.getEyePosition()), 0.5f, 1e-5f);
    camera.zoom(50.0f);
    EXPECT_NEAR(distanceFromOrigin(camera.getEyePosition()), 60.0f, 1e-3f);
    EXPECT_NEAR(pitchDegreesOf(camera.getEyePosition()), 20.0f, 1e-3f) << "zooming keeps the direction";
}

TEST(OrbitCamera, GizmoViewLooksTheSameWayFromThreePointSixMetres)
{
    OrbitCamera camera;
    camera.orbit(37.0f, -12.0f);
    camera.zoom(1.3f);
    const Mat4 view = camera.getViewMatrix();
    const Mat4 gizmo = camera.getGizmoViewMatrix();
    // These nine elements are the rotation; 12 to 14 hold the translation, where the two views
    // differ in distance.
    for (const int i : {0, 1, 2, 4, 5, 6, 8, 9, 10})
        EXPECT_NEAR(gizmo.m[static_cast<size_t>(i)], view.m[static_cast<size_t>(i)], 1e-5f) << "element " << i;
    EXPECT_NEAR(gizmo.m[12], 0.0f, 1e-5f);
    EXPECT_NEAR(gizmo.m[13], 0.0f, 1e-5f);
    EXPECT_NEAR(gizmo.m[14], -3.6f, 1e-5f);
}

TEST(OrbitCamera, ProjectionHasAFortyFiveDegreeFieldFromTenCentimetresToAHundredMetres)
{
    const Mat4 p = OrbitCamera().getProjectionMatrix(2.0f);
    const float t = std::tan(22.5f * 0.017453292f);
    // With t = 0.4142 the vertical scale is 2.414, and the aspect ratio of 2 halves the horizontal
    // one to 1.207.
    EXPECT_NEAR(p.m[0], 1.0f / t / 2.0f, 1e-5f);
    EXPECT_NEAR(p.m[5], 1.0f / t, 1e-5f);
    EXPECT_NEAR(p.m[10], (100.0f + 0.1f) / (0.1f - 100.0f), 1e-6f);
    EXPECT_EQ(p.m[11], -1.0f);
    EXPECT_NEAR(p.m[14], 2.0f * 100.0f * 0.1f / (0.1f - 100.0f), 1e-6f);
}
