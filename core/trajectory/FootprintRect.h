#pragma once

namespace qv::orvela::core
{

/** The room's footprint as drawn in the top view, in view pixels: the width runs left to right
    and the depth top (front wall) to bottom (back wall). */
struct FootprintRect
{
    /** Left edge. */
    float x = 0.0f;
    /** Top edge (the front wall). */
    float y = 0.0f;
    /** Width: the room's width at the view's scale. */
    float w = 0.0f;
    /** Height: the room's depth at the view's scale. */
    float h = 0.0f;
};

} // namespace qv::orvela::core
