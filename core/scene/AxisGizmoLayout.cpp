/*
 * Sizes a label by converting half its texture's pixels to metres at the anchor's depth, then
 * builds the quad round the anchor. Without a frame the default quad returns, whose visible flag
 * is false.
 */
#include "core/scene/AxisGizmoLayout.h"

#include "core/scene/ScreenFacingQuad.h"

namespace qv::orvela::core
{

CaptionQuad AxisGizmoLayout::layoutLabel(const Vec3& anchor, int textureWidth, int textureHeight, const Mat4& view,
                                         int viewportHeight) const
{
    const auto frame = makeScreenFacingFrame(anchor, view, viewportHeight);
    if (!frame)
        return {};
    const float unit = frame->metresPerPixel;
    return makeScreenFacingQuad(anchor, static_cast<float>(textureWidth) / 2.0f * unit,
                                static_cast<float>(textureHeight) / 2.0f * unit, *frame);
}

} // namespace qv::orvela::core
