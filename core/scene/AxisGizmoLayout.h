#pragma once

#include "core/scene/IAxisGizmoLayout.h"

namespace qv::orvela::core
{

/** Centres an axis label on its anchor (the axis direction, in the gizmo's own view). Stateless. */
class AxisGizmoLayout : public IAxisGizmoLayout
{
public:
    /** See IAxisGizmoLayout::layoutLabel. */
    CaptionQuad layoutLabel(const Vec3& anchor, int textureWidth, int textureHeight, const Mat4& view,
                            int viewportHeight) const override;
};

} // namespace qv::orvela::core
