#pragma once

namespace qv::orvela::core
{

/** Plain copy of which parts a gesture's binaural render contains, as read once from the
    gesture's observable render options. Snapshots, render jobs and cache file names use it. */
struct RenderOptions
{
    /** Render the direct sound. */
    bool direct = true;
    /** Render the first-order reflections. */
    bool firstOrder = true;
    /** Render the second-order reflections. */
    bool secondOrder = true;
    /** Render the third-order reflections. */
    bool thirdOrder = false;
    /** Render the fourth-order reflections. */
    bool fourthOrder = false;
    /** Percent 0..100 of the Doppler pitch shift kept. */
    float doppler = 100.0f;

    /** True when every switch is equal and the Doppler amounts are equal by IEEE comparison. */
    friend bool operator==(const RenderOptions& a, const RenderOptions& b) noexcept
    {
        return a.direct == b.direct && a.firstOrder == b.firstOrder && a.secondOrder == b.secondOrder &&
               a.thirdOrder == b.thirdOrder && a.fourthOrder == b.fourthOrder && a.doppler == b.doppler;
    }
};

} // namespace qv::orvela::core
