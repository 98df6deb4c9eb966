#pragma once

namespace qv::orvela::core
{

/** One point of a gesture's motion curve: where along the path the sound is at a moment of its
    playback. Both members are fractions 0..1; the curve between nodes is linear. */
struct MotionNode
{
    /** Fraction 0..1 of the playback time. */
    float time = 0.0f;
    /** Fraction 0..1 of the path's length. */
    float position = 0.0f;

    /** True when both members are equal by IEEE comparison. */
    friend bool operator==(const MotionNode& a, const MotionNode& b) noexcept
    {
        return a.time == b.time && a.position == b.position;
    }
};

} // namespace qv::orvela::core
