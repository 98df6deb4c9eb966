#pragma once

namespace qv::orvela::core
{

/** A point in a view's pixels: x to the right, y downwards, origin at the view's top left. */
struct ViewPoint
{
    /** Pixels from the view's left edge. */
    float x = 0.0f;
    /** Pixels from the view's top edge. */
    float y = 0.0f;
};

} // namespace qv::orvela::core
