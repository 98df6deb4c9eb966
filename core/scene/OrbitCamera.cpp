/*
 * Holds the camera as yaw, pitch and distance, which mouse input changes, and derives the eye
 * position and matrices from them on each call, so nothing needs refreshing after a move.
 */
#include "core/scene/OrbitCamera.h"

#include <algorithm>
#include <cmath>

namespace qv::orvela::core
{

namespace
{
constexpr float kDegreesPerPixel = 0.4f;
constexpr float kPitchLimitDegrees = 60.0f;
constexpr float kNearestMetres = 0.5f;
constexpr float kFarthestMetres = 60.0f;
constexpr float kGizmoDistanceMetres = 3.6f;
} // namespace

OrbitCamera::OrbitCamera()
    : yawRadians(degreesToRadians(35.0f)),
      pitchRadians(degreesToRadians(20.0f)),
      distanceMetres(8.0f)
{
}

void OrbitCamera::orbit(float dx, float dy)
{
    // A drag of 100 pixels turns the camera by 40 degrees; yaw is not wrapped, as sine and cosine
    // repeat.
    yawRadians -= degreesToRadians(kDegreesPerPixel * dx);
    // The limit keeps the line of sight away from the vertical up vector, where a look-at matrix
    // has no defined sideways axis.
    pitchRadians = std::clamp(pitchRadians + degreesToRadians(kDegreesPerPixel * dy),
                              degreesToRadians(-kPitchLimitDegrees), degreesToRadians(kPitchLimitDegrees));
}

void OrbitCamera::zoom(float amount)
{
    // Being exponential, opposite amounts cancel out unless a limit was hit.
    distanceMetres = std::clamp(distanceMetres * std::exp(amount), kNearestMetres, kFarthestMetres);
}

Vec3 OrbitCamera::getEyePosition() const
{
    const float c = std::cos(pitchRadians);
    return {std::sin(yawRadians) * c * distanceMetres, std::sin(pitchRadians) * distanceMetres,
            std::cos(yawRadians) * c * distanceMetres};
}

Mat4 OrbitCamera::getViewMatrix() const
{
    return makeLookAtMatrix(getEyePosition(), {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
}

Mat4 OrbitCamera::getGizmoViewMatrix() const
{
    const Vec3 eye = getEyePosition();
    // Scales the eye along its own direction: at 8 m the factor is 0.45. The distance is never
    // below 0.5, so the division is defined.
    const float k = kGizmoDistanceMetres / distanceMetres;
    return makeLookAtMatrix({eye.x * k, eye.y * k, eye.z * k}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
}

Mat4 OrbitCamera::getProjectionMatrix(float aspect) const
{
    return makePerspectiveMatrix(45.0f, aspect, 0.1f, 100.0f);
}

} // namespace qv::orvela::core
