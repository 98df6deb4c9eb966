#pragma once

#include "core/model/Vec3.h"

namespace qv::orvela::core
{

/** Where a screen-facing text quad sits in the world. When visible is false the corners mean
    nothing and nothing is drawn. */
struct CaptionQuad
{
    /** Upper left corner, metres. */
    Vec3 topLeft;
    /** Upper right corner, metres. */
    Vec3 topRight;
    /** Lower left corner, metres. */
    Vec3 bottomLeft;
    /** Lower right corner, metres. */
    Vec3 bottomRight;
    /** False when the anchor is behind or too near the camera, or the viewport has no height. */
    bool visible = false;
};

} // namespace qv::orvela::core
