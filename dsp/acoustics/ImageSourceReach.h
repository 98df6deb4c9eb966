#pragma once

#include "dsp/acoustics/ImageSourceOffsets.h"

// How far away the image sources of the largest room can lie, which sizes every virtual source's
// delay line: an image farther than its line holds would arrive early. The layers that know the
// editors' limits check at compile time that these cover them.
namespace qv::dsp
{

/** The longest side in metres of a room the reflections are rendered for: the room editor's
    largest width, depth and height. */
inline constexpr double kLargestRoomSideMetres = 30.0;

/** How far from the room's centre, on each axis and in room sides, a source or the listener may
    stand: half a side inside the room, and a path's handles, which the path never passes, reach
    one more side out across the floor. */
inline constexpr double kSourceReachRoomSides = 1.5;

namespace detail
{
// Newton's iteration from above, to the last digit for the positive values here: the standard
// library's square root cannot be used in a constant expression.
constexpr double constantSquareRoot(double value) noexcept
{
    if (value <= 0.0)
        return 0.0;
    double root = value > 1.0 ? value : 1.0;
    for (int i = 0; i < 200; ++i)
    {
        const double next = 0.5 * (root + value / root);
        if (next >= root)
            break;
        root = next;
    }
    return root;
}
} // namespace detail

/** The distance in metres from the listener of the farthest image source (orders 1 to 4) of a
    cubic room of side sideMetres, from a source up to reachSides room sides from its centre on
    each axis. An image lies |a| rooms away along the width, and the source's own offset
    (mirrored or not) adds at most the reach: the farthest images sit along one axis. */
constexpr double farthestImageMetres(double sideMetres, double reachSides) noexcept
{
    double farthestSquared = 0.0;
    for (const ImageSourceOffset& offset : kImageSourceOffsets)
    {
        const auto along = [&](int rooms) { return ((rooms < 0 ? -rooms : rooms) + reachSides) * sideMetres; };
        const double x = along(offset.a), y = along(offset.b), z = along(offset.c);
        const double squared = x * x + y * y + z * z;
        farthestSquared = squared > farthestSquared ? squared : farthestSquared;
    }
    return detail::constantSquareRoot(farthestSquared);
}

/** The farthest image of the largest room, metres (about 177 m). */
inline constexpr double kFarthestImageMetres = farthestImageMetres(kLargestRoomSideMetres, kSourceReachRoomSides);

} // namespace qv::dsp
