#pragma once

#include "core/scene/CaptionQuad.h"
#include "core/scene/SceneMaths.h"

#include <optional>

namespace qv::orvela::core
{

/** What a screen-facing quad needs to know about one anchor point: the world size of a screen
    pixel at its depth and the camera's right and up axes in world space. */
struct ScreenFacingFrame
{
    /** World size of one screen pixel at the anchor's depth, metres. */
    float metresPerPixel = 0.0f;
    /** The camera's right axis in world space. */
    Vec3 right;
    /** The camera's up axis in world space. */
    Vec3 up;
};

/** The frame at anchor for a 45-degree projection, or nothing when the viewport has no height
    or the anchor lies behind, at or within 0.1 m of the camera. */
std::optional<ScreenFacingFrame> makeScreenFacingFrame(const Vec3& anchor, const Mat4& view, int viewportHeight);

/** A visible quad of halfWidth x halfHeight metres about centre, facing the camera. */
CaptionQuad makeScreenFacingQuad(const Vec3& centre, float halfWidth, float halfHeight, const ScreenFacingFrame& frame);

} // namespace qv::orvela::core
