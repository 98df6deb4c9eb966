/*
 * Pins down shared constants and small helpers whose exact values show up in texts, colours and
 * vertex counts.
 */
#include "core/units/ProgramConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace qv::orvela::core;

TEST(ProgramConstants, MidiNoteNameClampsAndCountsOctavesFromMinusOne)
{
    // Key 60 is 5 * 12 with remainder 0: note C, octave 5 - 1 = 4. Keys outside 0 to 127 are held
    // at the nearest end, so -5 reads as key 0 and 200 as key 127.
    const std::vector<std::pair<int, std::string>> cases = {
        {-5, "C-1"}, {0, "C-1"},  {11, "B-1"}, {12, "C0"},  {60, "C4"},
        {61, "C#4"}, {70, "A#4"}, {127, "G9"}, {200, "G9"},
    };
    for (const auto& [key, name] : cases)
        EXPECT_EQ(getMidiNoteName(key), name) << "key " << key;
}

TEST(ProgramConstants, VersionText)
{
    EXPECT_EQ(getVersionText(), "Orvela 1.0.3 (3165)");
}

TEST(ProgramConstants, VertexCountDropsPartialVertex)
{
    // A vertex takes seven floats: 20 hold two with six left over, 21 hold three, and six alone
    // hold none.
    EXPECT_EQ(getVertexCount(std::vector<float>(20)), 2);
    EXPECT_EQ(getVertexCount(std::vector<float>(21)), 3);
    EXPECT_EQ(getVertexCount(std::vector<float>(6)), 0);
    EXPECT_EQ(getVertexCount({}), 0);
}

TEST(ProgramConstants, PaletteAndNoteNamesAreComplete)
{
    // The set drops duplicates, so a repeated colour would not add to the count.
    const std::set<std::string> distinct(kGesturePalette.begin(), kGesturePalette.end());
    EXPECT_EQ(distinct.size(), 11u);
    for (const auto& colour : kGesturePalette)
    {
        EXPECT_EQ(colour.size(), 8u);
        EXPECT_EQ(colour.find_first_not_of("0123456789abcdef"), std::string::npos) << colour;
        EXPECT_EQ(colour.substr(0, 2), "ff") << colour;
    }
    EXPECT_EQ(kGesturePalette.front(), "ff4fc3f7");
    EXPECT_EQ(kGesturePalette.back(), "ffa1887f");

    const std::set<std::string> notes(kNoteNames.begin(), kNoteNames.end());
    EXPECT_EQ(notes.size(), 12u);
}

TEST(ProgramConstants, TypographicTextsAreEncodedAsUtf8)
{
    // These reach labels byte for byte; a plain hyphen or a Latin-1 byte would show wrongly.
    EXPECT_EQ(kDotSeparator, "\x20\xC2\xB7\x20");
    EXPECT_EQ(kRangeDash, "\xE2\x80\x93");
    EXPECT_EQ(kDashSeparator, "\x20\xE2\x80\x94\x20");
    EXPECT_EQ(kQueueSeparator, "\xE2\x80\xBA");
    EXPECT_EQ(kQueuePrefix, "queue ");
    EXPECT_EQ(kNumberOpen, " (");
}

TEST(ProgramConstants, InverseSqrt2IsTheSinglePrecisionValue)
{
    EXPECT_EQ(kInverseSqrt2, 0.70710677f);
    // The comparison is exact, so the constant must match the division done in single precision,
    // down to the last bit.
    EXPECT_EQ(kInverseSqrt2, 1.0f / std::sqrt(2.0f));
}
