#pragma once

#include "core/model/Vec3.h"
#include "core/scene/SceneMaths.h"

namespace qv::orvela::core
{

/** The 3D view's camera: circles the listener at the origin and always looks at it, +y up. The
    mouse turns it (orbit) and moves it nearer or further (zoom). Not thread-safe. */
class IOrbitCamera
{
public:
    virtual ~IOrbitCamera() = default;

    /** Turns the camera by a mouse movement in pixels: dx about the vertical axis, dy up and
        down (pitch held to +-60 degrees). */
    virtual void orbit(float dx, float dy) = 0;
    /** Multiplies the distance by e^amount (positive moves away), held to 0.5..60 m. */
    virtual void zoom(float amount) = 0;
    /** Where the camera is, metres. */
    virtual Vec3 getEyePosition() const = 0;
    /** World to eye space. */
    virtual Mat4 getViewMatrix() const = 0;
    /** The same view direction from 3.6 m away, for the orientation gizmo's own viewport. */
    virtual Mat4 getGizmoViewMatrix() const = 0;
    /** Perspective of 45 degrees vertical field of view, near 0.1 m, far 100 m. */
    virtual Mat4 getProjectionMatrix(float aspect) const = 0;
};

} // namespace qv::orvela::core
