#include "core/trajectory/FootprintViewport.h"

#include <algorithm>

namespace qv::orvela::core
{
namespace
{

// Maps a pixel offset from the centre to -1..1, or 0 along an axis the footprint has no size on.
float toNormalised(float offsetPixels, float halfSizePixels)
{
    if (!(halfSizePixels > 0.0f))
        return 0.0f;
    return std::clamp(offsetPixels / halfSizePixels, -1.0f, 1.0f);
}

} // namespace

FootprintViewport::FootprintViewport(const float* roomWidth_, const float* roomDepth_, float marginPixels)
    : roomWidth(roomWidth_),
      roomDepth(roomDepth_),
      margin(marginPixels)
{
}

void FootprintViewport::setViewSize(float widthPixels, float heightPixels)
{
    viewWidth = widthPixels;
    viewHeight = heightPixels;
}

FootprintRect FootprintViewport::getFootprintRect() const
{
    float width = roomWidth != nullptr ? *roomWidth : 0.0f;
    float depth = roomDepth != nullptr ? *roomDepth : 0.0f;
    // A room without a size (or a NaN one) is drawn as a square rather than not at all.
    if (!(width > 0.0f) || !(depth > 0.0f))
        width = depth = 1.0f;

    const float availableWidth = std::max(0.0f, viewWidth - 2.0f * margin);
    const float availableHeight = std::max(0.0f, viewHeight - 2.0f * margin);
    const float scale = std::min(availableWidth / width, availableHeight / depth);

    FootprintRect rect;
    rect.w = scale * width;
    rect.h = scale * depth;
    rect.x = (viewWidth - rect.w) / 2.0f;
    rect.y = (viewHeight - rect.h) / 2.0f;
    return rect;
}

ViewPoint FootprintViewport::toView(Vec3 normalised) const
{
    const FootprintRect rect = getFootprintRect();
    return {rect.x + rect.w / 2.0f + rect.w * normalised.x / 2.0f,
            rect.y + rect.h / 2.0f + rect.h * normalised.z / 2.0f};
}

Vec3 FootprintViewport::fromView(ViewPoint point) const
{
    const FootprintRect rect = getFootprintRect();
    const float halfWidth = rect.w / 2.0f;
    const float halfHeight = rect.h / 2.0f;
    return {toNormalised(point.x - (rect.x + halfWidth), halfWidth), 0.0f,
            toNormalised(point.y - (rect.y + halfHeight), halfHeight)};
}

} // namespace qv::orvela::core
