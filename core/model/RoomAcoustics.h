#pragma once

namespace qv::orvela::core
{

/** How a room's walls sound: the four acoustic values a wall material stands for. Equality is
    exact, value by value (a NaN never compares equal). */
struct RoomAcoustics
{
    /** Share of the sound energy the walls swallow, 0..1. */
    float absorption = 0.0f;
    /** How much more the walls swallow high frequencies than low ones, 0..1. */
    float hfDamping = 0.0f;
    /** Share of the reflected energy spread diffusely, 0..1. */
    float scattering = 0.0f;
    /** Reverberation time in seconds (decay by 60 dB). */
    float rt60 = 0.0f;

    /** True when all four values are equal by IEEE comparison. */
    friend bool operator==(const RoomAcoustics& a, const RoomAcoustics& b) noexcept
    {
        return a.absorption == b.absorption && a.hfDamping == b.hfDamping && a.scattering == b.scattering &&
               a.rt60 == b.rt60;
    }
};

} // namespace qv::orvela::core
