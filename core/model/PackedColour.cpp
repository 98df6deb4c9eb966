/*
 * Turns hex text into four colour bytes and gives them back as 0..1 floats or as one 32-bit
 * number. Mixing sends each byte through mixByte, so after the step count is fixed no float takes
 * part. Parsing gathers the digits in one number first and splits it into bytes at the end.
 */
#include "core/model/PackedColour.h"

#include <cmath>

namespace qv::orvela::core
{

namespace
{

float toUnit(std::uint8_t byte) noexcept
{
    return static_cast<float>(byte) / 255.0f;
}

std::uint8_t mixByte(std::uint8_t from, std::uint8_t to, long amount) noexcept
{
    // Signed, because a falling byte gives a negative difference: from 10 to 5 with amount 128 is
    // -640 >> 8 = -3, so 7.
    const long difference = static_cast<long>(to) - static_cast<long>(from);
    // >> on a negative value is an arithmetic shift, so every step rounds down.
    return static_cast<std::uint8_t>(static_cast<long>(from) + ((amount * difference) >> 8));
}

int hexDigitValue(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Lies outside 0..15, so the parser can tell a skipped character from the digit 0.
    return -1;
}

} // namespace

float PackedColour::getAlpha() const noexcept
{
    return toUnit(alpha);
}
float PackedColour::getRed() const noexcept
{
    return toUnit(red);
}
float PackedColour::getGreen() const noexcept
{
    return toUnit(green);
}
float PackedColour::getBlue() const noexcept
{
    return toUnit(blue);
}

std::uint32_t PackedColour::getArgb() const noexcept
{
    return (static_cast<std::uint32_t>(alpha) << 24) | (static_cast<std::uint32_t>(red) << 16) |
           (static_cast<std::uint32_t>(green) << 8) | static_cast<std::uint32_t>(blue);
}

PackedColour PackedColour::interpolatedWith(const PackedColour& other, float t) const noexcept
{
    if (!(t > 0.0f)) // also catches NaN, which has no sensible mix
        return *this;
    if (t >= 1.0f)
        return other;

    // At most 255, while mixByte divides by 256: from 0 to 255 with amount 255 gives 65025 >> 8 =
    // 254.
    const long amount = std::lround(t * 255.0f);
    return {mixByte(alpha, other.alpha, amount), mixByte(red, other.red, amount), mixByte(green, other.green, amount),
            mixByte(blue, other.blue, amount)};
}

PackedColour PackedColour::withAlphaScaled(float factor) const noexcept
{
    const float scaled = static_cast<float>(alpha) * factor;
    std::uint8_t newAlpha = 0;
    // Both limits are tested before rounding, so the cast to a byte stays in range; a NaN fails
    // both tests and leaves alpha 0.
    if (scaled >= 255.0f)
        newAlpha = 255;
    else if (scaled > 0.0f)
        newAlpha = static_cast<std::uint8_t>(std::lround(scaled));
    return {newAlpha, red, green, blue};
}

PackedColour parsePackedColour(const std::string& argb)
{
    std::uint32_t value = 0;
    for (const char c : argb)
    {
        const int digit = hexDigitValue(c);
        if (digit >= 0)
            value = (value << 4) | static_cast<std::uint32_t>(digit); // older digits fall off the top
    }
    // Each cast keeps the low eight bits. Six digits such as "4fc3f7" leave the top byte, alpha,
    // at 0.
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

bool equalPackedColour(const PackedColour& a, const PackedColour& b) noexcept
{
    return a == b;
}

} // namespace qv::orvela::core
