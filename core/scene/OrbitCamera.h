#pragma once

#include "core/scene/IOrbitCamera.h"

namespace qv::orvela::core
{

/** The orbit camera, starting behind the listener and to the right (yaw 35 degrees), 20 degrees
    above ear level and 8 m away. It knows nothing of the room, so a resized room keeps the
    distance the user chose. Yaw is not wrapped. */
class OrbitCamera : public IOrbitCamera
{
public:
    /** Starts at yaw 35 degrees, pitch 20 degrees, 8 m. */
    OrbitCamera();

    /** 0.4 degree of turn per pixel. */
    void orbit(float dx, float dy) override;
    /** See IOrbitCamera::zoom. */
    void zoom(float amount) override;
    /** (sin yaw cos pitch, sin pitch, cos yaw cos pitch) times the distance. */
    Vec3 getEyePosition() const override;
    /** Looks from the eye at the origin. */
    Mat4 getViewMatrix() const override;
    /** Looks from the eye direction, 3.6 m out, at the origin. */
    Mat4 getGizmoViewMatrix() const override;
    /** See IOrbitCamera::getProjectionMatrix. */
    Mat4 getProjectionMatrix(float aspect) const override;

private:
    float yawRadians;
    float pitchRadians;
    float distanceMetres;
};

} // namespace qv::orvela::core
