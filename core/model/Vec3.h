#pragma once

namespace qv::orvela::core
{

/** A point or a direction in three dimensions.
    In room-normalised space x runs across the width, y across the height and z across the
    depth, each from -1 to +1 with the listener at the centre; elsewhere the same axes carry
    metres. Equality is exact, component by component (a NaN never compares equal). */
struct Vec3
{
    /** Across the room's width: -1 is the left wall, +1 the right wall (or metres). */
    float x = 0.0f;
    /** Across the room's height: -1 is the floor, +1 the ceiling (or metres). */
    float y = 0.0f;
    /** Across the room's depth: -1 is the front wall, +1 the back wall (or metres). */
    float z = 0.0f;

    /** True when all three components are equal by IEEE comparison. */
    friend bool operator==(const Vec3& a, const Vec3& b) noexcept { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

} // namespace qv::orvela::core
