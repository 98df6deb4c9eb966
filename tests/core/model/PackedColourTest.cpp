/*
 * Checks a colour of four bytes, ordered alpha, red, green, blue: how it is read from text,
 * compared, mixed with another and given a new alpha. Most of the cases concern the edges, namely
 * text that is no clean colour, factors outside their range, and the direction of rounding. The
 * mixing works in whole numbers, so its results are exact bytes and not approximations.
 */
#include "core/model/PackedColour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace qv::orvela::core;

namespace
{

PackedColour argb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return {a, r, g, b};
}

} // namespace

TEST(PackedColour, ParsesHexDigitsSkippingEverythingElse)
{
    // Text without a single hex digit is no error and gives a colour with all four bytes 0.
    const std::vector<std::pair<std::string, PackedColour>> cases = {
        {"ff4fc3f7", argb(255, 79, 195, 247)},
        {"#ff4fc3f7", argb(255, 79, 195, 247)},
        {"FF4FC3F7", argb(255, 79, 195, 247)},
        {"ff-4f c3:f7", argb(255, 79, 195, 247)},
        {"12ff4fc3f7", argb(255, 79, 195, 247)}, // the last eight digits count
        {"4fc3f7", argb(0, 79, 195, 247)},       // missing leading digits are 0
        {"", argb(0, 0, 0, 0)},
        {"xyz", argb(0, 0, 0, 0)},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_TRUE(equalPackedColour(parsePackedColour(text), expected)) << '"' << text << '"';
}

TEST(PackedColour, ChannelsAsUnitFloatsAndArgb)
{
    const auto colour = argb(255, 0, 51, 102);
    EXPECT_EQ(colour.getAlpha(), 1.0f);
    EXPECT_EQ(colour.getRed(), 0.0f);
    // 51 / 255 is 0.2 and 102 / 255 is 0.4, up to float rounding.
    EXPECT_FLOAT_EQ(colour.getGreen(), 0.2f);
    EXPECT_FLOAT_EQ(colour.getBlue(), 0.4f);
    EXPECT_EQ(parsePackedColour("80123456").getArgb(), 0x80123456u);
}

TEST(PackedColour, EqualityLooksAtEveryByte)
{
    const auto base = argb(1, 2, 3, 4);
    EXPECT_TRUE(equalPackedColour(base, argb(1, 2, 3, 4)));
    EXPECT_FALSE(equalPackedColour(base, argb(9, 2, 3, 4)));
    EXPECT_FALSE(equalPackedColour(base, argb(1, 9, 3, 4)));
    EXPECT_FALSE(equalPackedColour(base, argb(1, 2, 9, 4)));
    EXPECT_FALSE(equalPackedColour(base, argb(1, 2, 3, 9)));
}

TEST(PackedColour, InterpolatesByteByByteRoundingDown)
{
    // One channel rises, one falls, one stays the same and one falls by less than the full range,
    // so each direction of the integer step is covered.
    const auto from = argb(0, 255, 10, 200);
    const auto to = argb(255, 0, 10, 100);

    // Amounts of 0 or less return the start unchanged and amounts of 1 or more the end. NaN is
    // neither, and has to give the start.
    EXPECT_EQ(from.interpolatedWith(to, 0.0f), from);
    EXPECT_EQ(from.interpolatedWith(to, -1.0f), from);
    EXPECT_EQ(from.interpolatedWith(to, 1.0f), to);
    EXPECT_EQ(from.interpolatedWith(to, 7.0f), to);
    EXPECT_EQ(from.interpolatedWith(to, std::numeric_limits<float>::quiet_NaN()), from);

    // k = round(0.5 * 255) = 128: up 0 + (128 * 255 >> 8) = 127; down 255 + (-32640 >> 8) = 127;
    // 200 + (128 * -100 >> 8) = 150.
    EXPECT_EQ(from.interpolatedWith(to, 0.5f), argb(127, 127, 10, 150));

    // Just short of the end the mix stays one step below a full swing.
    EXPECT_EQ(argb(0, 0, 0, 0).interpolatedWith(argb(255, 255, 255, 255), 0.999f), argb(254, 254, 254, 254));
    // Here k = round(254.745) = 255. Upwards 65025 >> 8 is 254, but downwards -65025 >> 8 rounds
    // towards minus infinity to -255, so a falling channel does reach 0.
    EXPECT_EQ(argb(255, 255, 255, 255).interpolatedWith(argb(0, 0, 0, 0), 0.999f), argb(0, 0, 0, 0));
}

TEST(PackedColour, WithAlphaScaledRoundsHalfAwayAndStaysInAByte)
{
    struct Case
    {
        std::uint8_t alpha;
        float factor;
        std::uint8_t expected;
    };
    // 255 * 0.5 = 127.5 becomes 128, 3 * 0.5 = 1.5 becomes 2 and 255 * 0.12 = 30.6 becomes 31. 200
    // * 2 = 400 and infinity stop at 255, and a negative product stops at 0.
    const Case cases[] = {
        {255, 0.5f, 128}, {200, 2.0f, 255}, {3, 0.5f, 2},     {100, 0.0f, 0},
        {100, -1.0f, 0},  {255, 0.12f, 31}, {255, 1.0f, 255}, {100, std::numeric_limits<float>::infinity(), 255},
    };
    for (const auto& c : cases)
    {
        const auto scaled = argb(c.alpha, 11, 22, 33).withAlphaScaled(c.factor);
        EXPECT_EQ(scaled, argb(c.expected, 11, 22, 33)) << int(c.alpha) << " x " << c.factor;
    }
}
