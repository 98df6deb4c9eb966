/*
 * Places flat quads so that they face the camera. makeScreenFacingFrame reads the camera axes and
 * the pixel size at an anchor out of the view matrix; the caller can size a quad in pixels with
 * these and hand the frame to makeScreenFacingQuad.
 */
#include "core/scene/ScreenFacingQuad.h"

#include <cmath>

namespace qv::orvela::core
{

std::optional<ScreenFacingFrame> makeScreenFacingFrame(const Vec3& anchor, const Mat4& view, int viewportHeight)
{
    if (viewportHeight <= 0)
        return std::nullopt;
    const auto& m = view.m;
    // Row 2 of the view matrix gives the anchor's view z, negated because the camera looks along
    // -z.
    const float depth = -(m[2] * anchor.x + m[6] * anchor.y + m[10] * anchor.z + m[14]);
    // Written so that a NaN depth also counts as not in front of the camera.
    if (!(depth > 0.1f))
        return std::nullopt;
    ScreenFacingFrame frame;
    // The visible height at this depth shared among the pixels: 8 m away on 800 pixels gives about
    // 0.0083 m.
    frame.metresPerPixel = 2.0f * std::tan(degreesToRadians(45.0f) / 2.0f) * depth / static_cast<float>(viewportHeight);
    // The rows of a view rotation are the camera's axes in world space, so no inverse is needed.
    frame.right = {m[0], m[4], m[8]};
    frame.up = {m[1], m[5], m[9]};
    return frame;
}

CaptionQuad makeScreenFacingQuad(const Vec3& c, float halfWidth, float halfHeight, const ScreenFacingFrame& frame)
{
    const Vec3& r = frame.right;
    const Vec3& u = frame.up;
    auto corner = [&](float sideways, float upwards)
    {
        return Vec3{c.x + sideways * halfWidth * r.x + upwards * halfHeight * u.x,
                    c.y + sideways * halfWidth * r.y + upwards * halfHeight * u.y,
                    c.z + sideways * halfWidth * r.z + upwards * halfHeight * u.z};
    };
    CaptionQuad quad;
    quad.topLeft = corner(-1.0f, 1.0f);
    quad.topRight = corner(1.0f, 1.0f);
    quad.bottomLeft = corner(-1.0f, -1.0f);
    quad.bottomRight = corner(1.0f, -1.0f);
    quad.visible = true;
    return quad;
}

} // namespace qv::orvela::core
