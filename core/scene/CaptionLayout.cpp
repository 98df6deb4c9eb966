/*
 * Turns texture pixels into metres at the anchor's depth and lowers the quad's centre along world
 * y. Without a frame the quad returned is invisible.
 */
#include "core/scene/CaptionLayout.h"

#include "core/scene/ScreenFacingQuad.h"

#include <algorithm>

namespace qv::orvela::core
{

CaptionQuad CaptionLayout::layoutCaption(const Vec3& anchor, int textureWidth, int textureHeight, const Mat4& view,
                                         int viewportHeight, float scale) const
{
    const auto frame = makeScreenFacingFrame(anchor, view, viewportHeight);
    if (!frame)
        return {};
    const float unit = frame->metresPerPixel;
    // At 0.01 m per pixel and scale 1, a 20 pixel high texture gives 0.04 + 0.10 = 0.14, so the
    // 0.26 floor applies.
    const float halfWidth = static_cast<float>(textureWidth) / 2.0f * unit;
    const float halfHeight = static_cast<float>(textureHeight) / 2.0f * unit;
    // Never closer than 0.26 m: the largest level halo has a radius of 0.18 m.
    const float drop = std::max(4.0f * scale * unit + halfHeight, 0.26f);
    return makeScreenFacingQuad({anchor.x, anchor.y - drop, anchor.z}, halfWidth, halfHeight, *frame);
}

} // namespace qv::orvela::core
