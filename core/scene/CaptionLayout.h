#pragma once

#include "core/scene/ICaptionLayout.h"

namespace qv::orvela::core
{

/** Hangs a caption straight below its source (along the world's vertical, not the screen's):
    its top edge 4 x scale screen pixels below the source, or lower when that would bring its
    centre within 0.26 m of the source, clear of the largest level halo. Stateless. */
class CaptionLayout : public ICaptionLayout
{
public:
    /** See ICaptionLayout::layoutCaption. */
    CaptionQuad layoutCaption(const Vec3& anchor, int textureWidth, int textureHeight, const Mat4& view,
                              int viewportHeight, float scale) const override;
};

} // namespace qv::orvela::core
