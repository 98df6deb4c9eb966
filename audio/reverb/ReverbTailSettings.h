#pragma once

#include <cstddef>
#include <optional>

namespace qv::orvela::audio
{

/** Everything a regeneration of the live reverb's responses depends on, copied by value from the
    audio thread to the regeneration thread. A room size not yet commanded stays unset, so the
    generator keeps its own default for it. */
struct ReverbTailSettings
{
    /** Room width in metres, once commanded. */
    std::optional<float> widthMetres;
    /** Room height in metres, once commanded. */
    std::optional<float> heightMetres;
    /** Room depth in metres, once commanded. */
    std::optional<float> depthMetres;
    /** Wall absorption, 0..1. */
    float absorption = 0.2f;
    /** High-frequency damping, 0..1. */
    float hfDamping = 0.4f;
    /** Scattering, 0..1. */
    float scattering = 0.5f;
    /** Decay time of the lowest band in seconds. */
    float rt60Seconds = 1.5f;
    /** Velvet-noise pulses per second at the start of the responses. */
    std::size_t startDensity = 2000;
    /** Velvet-noise pulses per second at the end of the responses. */
    std::size_t endDensity = 3000;
};

} // namespace qv::orvela::audio
