#pragma once

#include "core/scene/CaptionQuad.h"
#include "core/scene/SceneMaths.h"

namespace qv::orvela::core
{

/** Places an axis label of the orientation gizmo: a quad centred on its anchor, facing the
    viewer, one texture pixel per screen pixel. */
class IAxisGizmoLayout
{
public:
    virtual ~IAxisGizmoLayout() = default;

    /** The quad for a label texture of textureWidth x textureHeight pixels centred on anchor,
        seen through view in a viewport viewportHeight pixels high. */
    virtual CaptionQuad layoutLabel(const Vec3& anchor, int textureWidth, int textureHeight, const Mat4& view,
                                    int viewportHeight) const = 0;
};

} // namespace qv::orvela::core
