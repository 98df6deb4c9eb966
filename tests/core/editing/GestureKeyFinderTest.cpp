/*
 * Checks how a free key in 0..127 is found for a gesture and how lists of taken keys are queried.
 * The finder is built without arguments and is const in each test; the key list goes in with the
 * call, so no call depends on an earlier one. Lists may hold repeats and values outside the range,
 * and the tests fix how each query treats them. Availability and removal go by position in the
 * list, since two entries can hold the same key.
 */
#include "core/editing/GestureKeyFinder.h"

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <vector>

using namespace qv::orvela::core;

namespace
{

// Both ends are included, hence the + 1: keyRange(0, 127) gives 128 keys.
std::vector<int> keyRange(int first, int last)
{
    std::vector<int> keys(static_cast<std::size_t>(last - first + 1));
    std::iota(keys.begin(), keys.end(), first);
    return keys;
}

} // namespace

TEST(GestureKeyFinder, FillingARoomVisitsEveryKeyOutwardsFromA4)
{
    // Below before above at equal distance, then only lower keys once 127 is passed.
    std::vector<int> expected{69};
    // 58 is the last distance with a key on both sides: 69 + 58 is 127 and 69 - 58 is 11. The keys
    // 10 down to 0 then follow alone, which makes 1 + 116 + 11 = 128 keys.
    for (int distance = 1; distance <= 58; ++distance)
    {
        expected.push_back(69 - distance);
        expected.push_back(69 + distance);
    }
    for (int key = 10; key >= 0; --key)
        expected.push_back(key);

    const GestureKeyFinder finder;
    std::vector<int> keys;
    // Each answer goes back into the list, so a wrong key would spoil the searches after it; the
    // ASSERTs stop at the first one.
    for (const int expectedKey : expected)
    {
        const std::optional<int> key = finder.findFreeKey(keys);
        ASSERT_TRUE(key.has_value()) << "after " << keys.size() << " keys";
        ASSERT_EQ(*key, expectedKey) << "after " << keys.size() << " keys";
        keys.push_back(*key);
    }
    EXPECT_FALSE(finder.findFreeKey(keys).has_value());
    EXPECT_FALSE(finder.hasFreeKey(keys));
    EXPECT_EQ(finder.countUsedKeys(keys), 128u);
}

TEST(GestureKeyFinder, FindsTheNearestFreeKeyForTypicalRooms)
{
    struct Case
    {
        const char* what;
        std::vector<int> keys;
        std::optional<int> expected;
    };
    std::vector<Case> cases{
        {"empty room", {}, 69},
        {"69 taken", {69}, 68},
        {"68 and 69 taken", {68, 69}, 70},
        {"both neighbours taken", {69, 68, 70}, 67},
        {"everything from 11 up", keyRange(11, 127), 10},
        {"only the top key free", keyRange(0, 126), 127},
        {"only the bottom key free", keyRange(1, 127), 0},
        {"keys outside the range block nothing", {-1, 128, 500, -69}, 69},
        {"repeated keys", {69, 69, 68, 68}, 70},
        {"full room", keyRange(0, 127), std::nullopt},
    };
    std::vector<int> fullWithExtras = keyRange(0, 127);
    // 131 entries now, but still 128 distinct keys in range.
    fullWithExtras.insert(fullWithExtras.end(), {-1, 128, 69});
    cases.push_back({"full room with stray and repeated keys", fullWithExtras, std::nullopt});

    const GestureKeyFinder finder;
    for (const Case& c : cases)
    {
        EXPECT_EQ(finder.findFreeKey(c.keys), c.expected) << c.what;
        // Both queries must agree: there is a free key exactly when the search returns one.
        EXPECT_EQ(finder.hasFreeKey(c.keys), c.expected.has_value()) << c.what;
    }
}

TEST(GestureKeyFinder, CountsOnlyDistinctValidKeys)
{
    const GestureKeyFinder finder;
    EXPECT_EQ(finder.countUsedKeys({}), 0u);
    EXPECT_EQ(finder.countUsedKeys({60, 60, -1, 128, 61}), 2u);
    EXPECT_TRUE(finder.hasFreeKey({60, 60, -1, 128, 61}));
    EXPECT_EQ(finder.countUsedKeys({0, 127}), 2u);

    // 127 distinct keys plus strays and repeats still leave one key free.
    std::vector<int> almostFull = keyRange(0, 126);
    // -5, 128 and 1000 are out of range and 3 is already there, so 132 entries count as 127 and
    // only key 127 is free.
    almostFull.insert(almostFull.end(), {-5, 128, 1000, 3, 3});
    EXPECT_EQ(finder.countUsedKeys(almostFull), 127u);
    EXPECT_TRUE(finder.hasFreeKey(almostFull));
}

TEST(GestureKeyFinder, KeyIsAvailableUnlessAnotherGestureHoldsIt)
{
    struct Case
    {
        std::vector<int> keys;
        // Position in keys of the entry that does not count as a holder.
        std::size_t exceptIndex;
        int key;
        bool expected;
    };
    const std::vector<Case> cases{
        {{60, 61}, 1, 61, true},      // a gesture keeps its own key
        {{60, 61}, 1, 60, false},     // held by the other gesture
        {{60, 61}, 0, 62, true},      // nobody holds it
        {{60, 61}, 5, 61, false},     // an index past the end excludes nothing
        {{60, 61, 61}, 1, 61, false}, // a repeat elsewhere still blocks it
        {{}, 0, 0, true},
        {{}, 0, 127, true},
        {{}, 0, 128, false},
        {{}, 0, -1, false},
        {{128}, 0, 128, false},
    };
    const GestureKeyFinder finder;
    for (const Case& c : cases)
        EXPECT_EQ(finder.isKeyAvailable(c.keys, c.exceptIndex, c.key), c.expected)
            << "key " << c.key << " except index " << c.exceptIndex;
}

TEST(GestureKeyFinder, LooksUpAndRemovesEntriesByPosition)
{
    const GestureKeyFinder finder;
    // The key stands at 0 and 2; the first position is returned.
    EXPECT_EQ(finder.indexOfKey({5, 7, 5}, 5), std::optional<std::size_t>{0});
    EXPECT_EQ(finder.indexOfKey({5, 7, 5}, 7), std::optional<std::size_t>{1});
    EXPECT_FALSE(finder.indexOfKey({5, 7, 5}, 6).has_value());
    EXPECT_FALSE(finder.indexOfKey({}, 5).has_value());

    // Only the entry at the position goes, so the other 5 stays.
    EXPECT_EQ(finder.keysExcept({5, 7, 5}, 0), (std::vector<int>{7, 5}));
    EXPECT_EQ(finder.keysExcept({5, 7, 5}, 2), (std::vector<int>{5, 7}));
    // Position 3 is one past the end and removes nothing.
    EXPECT_EQ(finder.keysExcept({5, 7, 5}, 3), (std::vector<int>{5, 7, 5}));
    EXPECT_TRUE(finder.keysExcept({}, 0).empty());
}
