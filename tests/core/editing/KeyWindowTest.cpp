#include "core/editing/KeyWindow.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace qv::orvela::core;

namespace qv::orvela::core
{
// Readable failure messages for key windows.
void PrintTo(const KeyRange& range, std::ostream* os)
{
    *os << range.lowestKey << ".." << range.highestKey;
}
} // namespace qv::orvela::core

namespace
{

struct WindowCase
{
    KeyRange window;
    int key;
    KeyRange expected;
};

} // namespace

TEST(KeyWindow, CentreKeepsWidthAndStaysInsideTheKeys)
{
    const std::vector<WindowCase> cases = {
        {{0, 47}, 69, {45, 92}},   {{0, 47}, 10, {0, 47}},   {{0, 47}, 126, {80, 127}},
        {{80, 127}, 60, {36, 83}}, {{0, 48}, 69, {45, 93}},  // 49 keys: (width + 1) / 2 of them below the key
        {{0, 0}, 200, {127, 127}}, {{0, 127}, 64, {0, 127}}, // the whole keyboard cannot move
    };
    for (const auto& c : cases)
        EXPECT_EQ(centreKeyWindow(c.window, c.key), c.expected) << "key " << c.key;
}

TEST(KeyWindow, MoveClampsAtBothEnds)
{
    const std::vector<WindowCase> cases = {
        {{36, 83}, 120, {80, 127}}, {{36, 83}, -12, {0, 47}},  {{36, 83}, 48, {48, 95}},
        {{36, 83}, 80, {80, 127}},  {{36, 83}, 81, {80, 127}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(moveKeyWindow(c.window, c.key), c.expected) << "to " << c.key;
}

TEST(KeyWindow, KeyNoteNames)
{
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "C-1"},
        {60, "C4"},
        {69, "A4"},
        {127, "G9"},
        {23, "B0"},
        // Stray keys are clamped rather than read past the note names.
        {-1, "C-1"},
        {128, "G9"},
    };
    for (const auto& [key, name] : cases)
        EXPECT_EQ(getKeyNoteName(key), name) << "key " << key;
}
