/*
 * Computes the camera matrices for the 3D views and the fit that places a head mesh in the scene.
 * The private vector helpers feed makeLookAtMatrix, while a HeadMeshFit is measured over a whole
 * mesh first and then applied to its points one at a time. Nothing here keeps state, so results
 * depend on the arguments alone.
 */
#include "core/scene/SceneMaths.h"

#include <algorithm>

namespace qv::orvela::core
{

namespace
{

Vec3 subtract(Vec3 a, Vec3 b) noexcept
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3 cross(Vec3 a, Vec3 b) noexcept
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float dot(Vec3 a, Vec3 b) noexcept
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A zero-length vector stays zero instead of turning into NaNs.
Vec3 normalised(Vec3 v) noexcept
{
    const float length = std::sqrt(dot(v, v));
    if (!(length > 0.0f))
        return {};
    return {v.x / length, v.y / length, v.z / length};
}

} // namespace

float degreesToRadians(float degrees) noexcept
{
    return degrees * 0.017453292f;
}

Mat4 makeLookAtMatrix(Vec3 eye, Vec3 target, Vec3 up)
{
    const Vec3 f = normalised(subtract(target, eye));
    const Vec3 s = normalised(cross(f, up));
    // Needs no normalising: s and f are already perpendicular unit vectors. Looking along -z with
    // up +y gives s = +x and u = +y.
    const Vec3 u = cross(s, f);

    Mat4 result;
    // The dot products move the eye to the origin, and -f puts points ahead of the camera at
    // negative z.
    result.m = {s.x, u.x, -f.x, 0.0f, s.y,          u.y,          -f.y,        0.0f,
                s.z, u.z, -f.z, 0.0f, -dot(s, eye), -dot(u, eye), dot(f, eye), 1.0f};
    return result;
}

Mat4 makePerspectiveMatrix(float fovYDegrees, float aspect, float near, float far)
{
    const float e = std::tan(degreesToRadians(fovYDegrees) / 2.0f);

    Mat4 result;
    result.m[0] = 1.0f / e / aspect;
    result.m[5] = 1.0f / e;
    // With m[14] and the divide by -z, z = -near lands on depth -1 and z = -far on +1, so near and
    // far must differ.
    result.m[10] = (near + far) / (near - far);
    result.m[11] = -1.0f;
    result.m[14] = 2.0f * far * near / (near - far);
    return result;
}

Vec3 flipXZ(Vec3 p) noexcept
{
    return {-p.x, p.y, -p.z};
}

HeadMeshFit computeHeadMeshFit(const std::vector<MeshTriangle>& mesh, float targetWidth)
{
    if (mesh.empty())
        return {};

    // Seeded from a real corner, since starting at zero would stretch the box of an off-centre
    // mesh to the origin.
    Vec3 low = mesh.front().a;
    Vec3 high = low;
    for (const auto& triangle : mesh)
    {
        for (const Vec3& corner : {triangle.a, triangle.b, triangle.c})
        {
            low = {std::min(low.x, corner.x), std::min(low.y, corner.y), std::min(low.z, corner.z)};
            high = {std::max(high.x, corner.x), std::max(high.y, corner.y), std::max(high.z, corner.z)};
        }
    }

    HeadMeshFit fit;
    fit.centre = {(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, (low.z + high.z) * 0.5f};
    const float width = high.x - low.x;
    // A mesh 10 units wide with a target of 0.15 gets scale 0.015.
    fit.scale = width > 0.0f ? targetWidth / width : 1.0f;
    return fit;
}

Vec3 applyHeadMeshFit(const HeadMeshFit& fit, Vec3 p) noexcept
{
    return {(p.x - fit.centre.x) * fit.scale, (p.y - fit.centre.y) * fit.scale, (p.z - fit.centre.z) * fit.scale};
}

} // namespace qv::orvela::core
