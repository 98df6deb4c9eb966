#include "core/editing/Names.h"

#include "core/units/Blanks.h"
#include "core/units/ProgramConstants.h"
#include "core/units/ValueLimits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Its own namespace keeps the using-directive from the other test files of its batch.
namespace names_test
{

using namespace qv::orvela::core;

namespace
{

struct NameCase
{
    std::string text;
    std::string name;
};

// What the card, the header and room.json may show: no blank at either end, valid UTF-8 cuts,
// within the limit.
void expectTidy(const std::string& name, std::size_t maxBytes, const std::string& from)
{
    EXPECT_LE(name.size(), maxBytes) << "'" << from << "'";
    EXPECT_EQ(trimAsciiBlanks(name), name) << "'" << from << "'";
}

} // namespace

TEST(Names, GestureNameIsTrimmedCutAtTheLimitAndTrimmedAgain)
{
    const std::vector<NameCase> cases = {
        {"Bee", "Bee"},
        {"  Bee \t", "Bee"},
        {"Busy  bee", "Busy  bee"}, // blanks inside are part of the name
        {"", ""},
        {" ", ""},
        {" \t\n\v\f\r", ""},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"}, // exactly the limit
        {"ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOPQRST"},
        // The cut falls just after a blank: the blank does not stay at the end.
        {"A very long gesture name", "A very long gesture"},
        {"   A very long gesture name", "A very long gesture"},
        // A cut inside the two-byte é backs off to the character's start.
        {"ABCDEFGHIJKLMNOPQRS\xC3\xA9", "ABCDEFGHIJKLMNOPQRS"},
        {"ABCDEFGHIJKLMNOPQR\xC3\xA9xyz", "ABCDEFGHIJKLMNOPQR\xC3\xA9"},
        {"ABCDEFGHIJKLMNOPQR \xC3\xA9", "ABCDEFGHIJKLMNOPQR"},
    };
    for (const NameCase& c : cases)
    {
        const std::string name = makeGestureName(c.text);
        EXPECT_EQ(name, c.name) << "'" << c.text << "'";
        expectTidy(name, kMaxGestureNameBytes, c.text);
        EXPECT_EQ(makeGestureName(name), name) << "a made name is made again unchanged";
    }
}

TEST(Names, CopyNameFitsTheLimitWithItsSuffix)
{
    const std::vector<NameCase> cases = {
        {"Bee", "Bee copy"},
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO copy"},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNO copy"},
        {"A very long gesture", "A very long ges copy"},
        // The fifteenth byte is a blank: it is not left before " copy".
        {"Helicopter and bee", "Helicopter and copy"},
        // Names from before the rule (read from an old file) are made first.
        {"  Bee  ", "Bee copy"},
        {"A gesture name far longer than the limit", "A gesture name copy"},
        {"", "copy"},
        {"   ", "copy"},
        {"ABCDEFGHIJKLMN\xC3\xA9xyz", "ABCDEFGHIJKLMN copy"},
        {"ABCDEFGHIJKLM\xC3\xA9xyz", "ABCDEFGHIJKLM\xC3\xA9 copy"},
    };
    for (const NameCase& c : cases)
    {
        const std::string copy = makeGestureCopyName(c.text);
        EXPECT_EQ(copy, c.name) << "'" << c.text << "'";
        expectTidy(copy, kMaxGestureNameBytes, c.text);
        // A copy of a copy still fits.
        expectTidy(makeGestureCopyName(copy), kMaxGestureNameBytes, copy);
    }
}

// A room name follows the rule its file is read by: at most kMaxRoomTextBytes, cut at the start
// of a character.
TEST(Names, RoomNameLosesTheBlanksAroundItAndWhatPassesTheReadersLimit)
{
    const std::string longName(300, 'R');
    const std::string longest(kMaxRoomTextBytes, 'R');
    const std::string e = "\xC3\xA9"; // two bytes of UTF-8
    const std::vector<NameCase> cases = {
        {"Studio", "Studio"},
        {"  Studio \r\n", "Studio"},
        {"My  Room", "My  Room"},
        {" ", ""},
        {"\t \t", ""},
        {"", ""},
        {longName, longName},
        {longest, longest},
        {longest + "R", longest},
        {" " + longest + " ", longest},
        {std::string(kMaxRoomTextBytes - 1, 'R') + e, std::string(kMaxRoomTextBytes - 1, 'R')},
        {std::string(kMaxRoomTextBytes - 2, 'R') + " \t" + "tail", std::string(kMaxRoomTextBytes - 2, 'R')},
        {" \xC3\xA9t\xC3\xA9 ", "\xC3\xA9t\xC3\xA9"},
    };
    for (const NameCase& c : cases)
    {
        EXPECT_EQ(makeRoomName(c.text), c.name) << "'" << c.text.substr(0, 40) << "'";
        expectTidy(makeRoomName(c.text), kMaxRoomTextBytes, c.text.substr(0, 40));
    }
}

// A room's or a gesture's name holds no control character, whatever it comes from (typed, pasted,
// read from a room file): each run of them (a pasted tab, a line break, an escape sequence's
// start, a C1 character) becomes one blank, and the name is then tidied as any other.
TEST(Names, RoomAndGestureNamesHaveABlankForEachRunOfControlCharacters)
{
    const std::string nel = "\xC2\x85"; // U+0085, a C1 control character
    const std::vector<NameCase> cases = {
        {"Tab\there", "Tab here"},
        {"Two\r\nlines", "Two lines"},
        {"Many\t\t\n\x01\x7F controls", "Many  controls"}, // the run is one blank, the typed blank stays
        {"\x1B[1mBold", "[1mBold"},
        {"Next" + nel + "line", "Next line"},
        {"\tIndented\r\n", "Indented"},
        {std::string("Nul\0inside", 10), "Nul inside"},
        {"\x01\x02", ""},
        {"Del\x7F", "Del"},
        // Characters that merely look like controls in UTF-8 stay: é is C3 A9, U+00A0 is C2 A0.
        {"Caf\xC3\xA9\xC2\xA0Hall", "Caf\xC3\xA9\xC2\xA0Hall"},
    };
    const struct
    {
        const char* what;
        std::string (*make)(const std::string&);
    } makers[] = {{"room", &makeRoomName}, {"gesture", &makeGestureName}};
    for (const auto& maker : makers)
        for (const NameCase& c : cases)
        {
            SCOPED_TRACE(maker.what);
            const std::string name = maker.make(c.text);
            EXPECT_EQ(name, c.name) << ::testing::PrintToString(c.text);
            EXPECT_EQ(replaceControlCharacters(name), name) << ::testing::PrintToString(c.text);
            EXPECT_EQ(maker.make(name), name) << "a made name is made again unchanged";
        }
    // The blank a run becomes counts against the limit as the typed text would not.
    const std::string longest(kMaxRoomTextBytes - 2, 'R');
    EXPECT_EQ(makeRoomName(longest + "\t\t\t\tX"), longest + " X");
    const std::string longestGesture(kMaxGestureNameBytes - 2, 'G');
    EXPECT_EQ(makeGestureName(longestGesture + "\t\t\t\tX"), longestGesture + " X");
}

} // namespace names_test
