#pragma once

#include "core/model/Vec3.h"
#include "core/trajectory/FootprintRect.h"
#include "core/trajectory/ViewPoint.h"

namespace qv::orvela::core
{

/** Maps between room-normalised coordinates seen from above (x across the width, z across the
    depth) and the pixels of a view. Message thread. */
class INormalizedViewport
{
public:
    virtual ~INormalizedViewport() = default;

    /** Stores the view's size in pixels; every mapping after it uses the new size. */
    virtual void setViewSize(float widthPixels, float heightPixels) = 0;

    /** Where the room's footprint lies in the view. */
    virtual FootprintRect getFootprintRect() const = 0;

    /** The pixel of a room-normalised point; its height (y) plays no part. */
    virtual ViewPoint toView(Vec3 normalised) const = 0;

    /** The room-normalised point under a pixel, at height 0; a pixel outside the footprint lands
        on its nearest edge. */
    virtual Vec3 fromView(ViewPoint point) const = 0;
};

} // namespace qv::orvela::core
