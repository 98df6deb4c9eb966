#pragma once

#include <cstdint>
#include <string>

namespace qv::orvela::core
{

/** A colour of the 3D scene as four bytes, alpha, red, green and blue, as read from the
    eight-digit ARGB hex text in which colours are stored. Mixing works byte by byte in integer
    steps so that the scene's colours come out the same on every machine. */
struct PackedColour
{
    /** Opacity, 0 transparent .. 255 opaque. */
    std::uint8_t alpha = 0;
    /** Red, 0..255. */
    std::uint8_t red = 0;
    /** Green, 0..255. */
    std::uint8_t green = 0;
    /** Blue, 0..255. */
    std::uint8_t blue = 0;

    /** Opacity as 0..1 (byte / 255). */
    float getAlpha() const noexcept;
    /** Red as 0..1 (byte / 255). */
    float getRed() const noexcept;
    /** Green as 0..1 (byte / 255). */
    float getGreen() const noexcept;
    /** Blue as 0..1 (byte / 255). */
    float getBlue() const noexcept;

    /** The colour as one 0xAARRGGBB number. */
    std::uint32_t getArgb() const noexcept;

    /** A mix towards other: t <= 0 (or not a number) gives this colour, t >= 1 gives other;
        between, every byte moves by round(t * 255) / 256 of the difference, rounded down, so
        just short of t = 1 the mix stays one step below other. */
    PackedColour interpolatedWith(const PackedColour& other, float t) const noexcept;

    /** This colour with its alpha multiplied by factor, rounded half away from zero and held to
        0..255; red, green and blue unchanged. */
    PackedColour withAlphaScaled(float factor) const noexcept;

    /** True when all four bytes are equal. */
    friend bool operator==(const PackedColour&, const PackedColour&) = default;
};

/** Reads ARGB hex text: every hex digit (either case) is shifted in from the right and any
    other character skipped, so "#ff4fc3f7" reads like "ff4fc3f7". Of more than eight digits the
    last eight count; missing leading digits are 0, and text without digits gives all zeros. */
PackedColour parsePackedColour(const std::string& argb);

/** True when all four bytes of a and b are equal. */
bool equalPackedColour(const PackedColour& a, const PackedColour& b) noexcept;

} // namespace qv::orvela::core
