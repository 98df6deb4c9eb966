#pragma once

namespace qv::orvela::core
{

/** One point of a stereo gesture's width curve: how far apart its two channels are placed at a
    moment of its playback. The curve between nodes is linear. */
struct WidthNode
{
    /** Fraction 0..1 of the playback time. */
    float time = 0.0f;
    /** Spread in degrees, -180..180; a negative width swaps left and right. */
    float width = 0.0f;

    /** True when both members are equal by IEEE comparison. */
    friend bool operator==(const WidthNode& a, const WidthNode& b) noexcept
    {
        return a.time == b.time && a.width == b.width;
    }
};

} // namespace qv::orvela::core
