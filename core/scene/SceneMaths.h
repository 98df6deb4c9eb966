#pragma once

#include "core/model/Vec3.h"
#include "core/scene/MeshTriangle.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

/** Vector and matrix maths of the 3D views and the path editors. */
namespace qv::orvela::core
{

/** A 4 x 4 matrix of sixteen floats in column order, as the graphics library takes it:
    m[4 * column + row]; the translation is m[12], m[13], m[14]. */
struct Mat4
{
    /** The elements, column by column. */
    std::array<float, 16> m{};

    /** The element in row of column (both 0..3). */
    float at(int column, int row) const noexcept { return m[static_cast<std::size_t>(4 * column + row)]; }
};

/** How to place a mesh in the scene: subtract centre, then multiply by scale on every axis. */
struct HeadMeshFit
{
    /** Middle of the mesh's bounding box, model units. */
    Vec3 centre;
    /** Model units to scene units. */
    float scale = 1.0f;
};

/** Distance between two 2D points (any type with float members x and y, such as a view
    point of a path editor). */
template <typename Point>
float distance2D(const Point& a, const Point& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

/** Degrees to radians (times 0.017453292). */
float degreesToRadians(float degrees) noexcept;

/** View matrix of a camera at eye looking at target with up as the rough upward direction.
    Coincident eye and target (or up along the view) give zero rows rather than not-a-number. */
Mat4 makeLookAtMatrix(Vec3 eye, Vec3 target, Vec3 up);

/** Perspective projection with a vertical field of view in degrees, the width / height aspect
    and the near and far clipping distances; maps the view's -z axis into the depth range. */
Mat4 makePerspectiveMatrix(float fovYDegrees, float aspect, float near, float far);

/** The point turned half a turn about the vertical axis: (-x, y, -z). */
Vec3 flipXZ(Vec3 p) noexcept;

/** Centre of the mesh's bounding box and the scale that makes its extent across x equal to
    targetWidth (proportions kept). An empty or zero-width mesh gets scale 1, an empty one
    centre (0, 0, 0). */
HeadMeshFit computeHeadMeshFit(const std::vector<MeshTriangle>& mesh, float targetWidth);

/** A mesh point placed by a fit: (p - centre) * scale on every axis. */
Vec3 applyHeadMeshFit(const HeadMeshFit& fit, Vec3 p) noexcept;

} // namespace qv::orvela::core
