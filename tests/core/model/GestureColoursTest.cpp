/*
 * Pins the colour rules for gestures by tables: a gesture with the default colour is shown in the
 * palette entry of its key, another stored colour stays as it is, and a new gesture is given the
 * palette entry used least.
 */
#include "core/model/GestureColours.h"
#include "core/units/ProgramConstants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qv::orvela::core;

TEST(GestureColours, DefaultColourShowsThePaletteEntryOfTheKey)
{
    // The palette repeats every 11 keys: 13 gives entry 2, and 127 - 121 gives entry 6. Negative
    // keys wrap upwards, so -1 and -12 both give entry 10, where a bare % would give -1.
    const std::vector<std::pair<int, std::size_t>> cases = {
        {0, 0}, {2, 2}, {11, 0}, {13, 2}, {127, 6}, {-1, 10}, {-11, 0}, {-12, 10},
    };
    for (const auto& [key, entry] : cases)
        EXPECT_EQ(resolveGestureColour("ff9e9e9e", key), kGesturePalette[entry]) << "key " << key;
}

TEST(GestureColours, OtherColoursAreShownAsStored)
{
    // The default is matched character by character, so a different case, a trailing space or a
    // leading # makes it an ordinary colour.
    for (const std::string colour : {"FF9E9E9E", "ff9e9e9e ", "#ff9e9e9e", "ffff0000", "", "ff4fc3f7"})
        EXPECT_EQ(resolveGestureColour(colour, 13), colour);
}

TEST(GestureColours, PickTakesTheLeastUsedPaletteEntryFirstOnTies)
{
    const auto& p = kGesturePalette;
    struct Case
    {
        const char* label;
        std::vector<std::string> inUse;
        std::string expected;
    };
    std::vector<std::string> allOnce(p.begin(), p.end());
    std::vector<std::string> allButSixth = allOnce;
    allButSixth.erase(allButSixth.begin() + 5);
    std::vector<std::string> allPlusTwo = allOnce;
    allPlusTwo.push_back(p[0]);
    allPlusTwo.push_back(p[1]);

    const std::vector<Case> cases = {
        {"nothing in use", {}, p[0]},
        {"every entry once", allOnce, p[0]},
        {"one entry free", allButSixth, p[5]},
        {"first two used again", allPlusTwo, p[2]},
        {"repeats", {p[0], p[1], p[0]}, p[2]},
        {"colours outside the palette count for nothing", {"ff000000", "FF4FC3F7"}, p[0]},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pickGestureColour(c.inUse), c.expected) << c.label;
}
