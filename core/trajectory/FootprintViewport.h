#pragma once

#include "core/trajectory/INormalizedViewport.h"

namespace qv::orvela::core
{

/** The top view's mapping: the room's width by depth drawn as large as fits inside the margin,
    at one scale on both axes and centred. It reads the room's size at every call, so it follows
    a room being resized without being told. */
class FootprintViewport : public INormalizedViewport
{
public:
    /** roomWidth and roomDepth are the room's size in metres, owned by the caller and alive for
        as long as this viewport; a size not above 0 counts as 1 by 1. marginPixels is kept clear
        on every side. */
    FootprintViewport(const float* roomWidth, const float* roomDepth, float marginPixels);

    void setViewSize(float widthPixels, float heightPixels) override;
    FootprintRect getFootprintRect() const override;
    ViewPoint toView(Vec3 normalised) const override;
    Vec3 fromView(ViewPoint point) const override;

private:
    const float* roomWidth;
    const float* roomDepth;
    float margin;
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
};

} // namespace qv::orvela::core
