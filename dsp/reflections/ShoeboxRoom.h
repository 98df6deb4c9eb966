#pragma once

#include "dsp/acoustics/SpeedOfSound.h"

#include <algorithm>
#include <cmath>

namespace qv::dsp
{

/** The few facts of a rectangular room that the reverb-tail estimators share. */
struct ShoeboxRoom
{
    /** Width in metres. */
    float width;
    /** Depth in metres. */
    float depth;
    /** Height in metres. */
    float height;

    /** A side length raised to at least 1 cm, so that volume and surface never reach 0 (NaN
        counts as too small). */
    static float clampSize(float metres) noexcept { return metres >= 0.01f ? metres : 0.01f; }

    /** Volume in cubic metres. */
    float volume() const noexcept { return width * depth * height; }
    /** Surface of the six walls in square metres. */
    float surface() const noexcept { return 2.0f * (width * height + depth * width + depth * height); }
    /** When the diffuse tail begins: 20 V/S + 12 milliseconds, in seconds. */
    float onsetSeconds() const noexcept { return (20.0f * volume() / surface() + 12.0f) * 0.001f; }
    /** Mean time between two wall hits, 4V / (S c), in seconds. */
    float meanFreeTimeSeconds() const noexcept
    {
        return 4.0f * volume() / (surface() * static_cast<float>(kSpeedOfSoundMetresPerSecond));
    }
};

} // namespace qv::dsp
