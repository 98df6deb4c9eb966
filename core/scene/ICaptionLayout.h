#pragma once

#include "core/scene/CaptionQuad.h"
#include "core/scene/SceneMaths.h"

namespace qv::orvela::core
{

/** Places a gesture's name caption in the world: hung below its sound source, facing the viewer,
    one texture pixel per screen pixel at any distance. */
class ICaptionLayout
{
public:
    virtual ~ICaptionLayout() = default;

    /** The quad for a caption texture of textureWidth x textureHeight pixels drawn at the display
        scale, under the source at anchor, seen through view in a viewport viewportHeight pixels
        high. */
    virtual CaptionQuad layoutCaption(const Vec3& anchor, int textureWidth, int textureHeight, const Mat4& view,
                                      int viewportHeight, float scale) const = 0;
};

} // namespace qv::orvela::core
