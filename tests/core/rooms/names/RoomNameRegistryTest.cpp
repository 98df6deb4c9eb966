/*
 * Checks when a room name counts as taken and how a free name is made from a taken one. The
 * registry owns a catalog that reads a list held by the test, so a test sets up rooms by filling
 * that list and sees the effect through isNameTaken and makeUniqueName. Blanks around a name do
 * not count in the comparison, while case and inner blanks do. The list must outlive the registry,
 * because the catalog refers to it.
 */
#include "core/rooms/names/RoomNameRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace qv::orvela::core;

namespace
{

// A catalog whose rooms the test changes between calls.
class ListedRooms : public IRoomCatalog
{
public:
    // Keeps a reference, not a copy, so entries pushed after the registry took ownership of the
    // catalog still show up in listRooms.
    explicit ListedRooms(std::vector<RoomListEntry>& entries) : rooms(entries) {}
    std::vector<RoomListEntry> listRooms() override { return rooms; }

private:
    std::vector<RoomListEntry>& rooms;
};

// Ids follow the order of the names as room-1, room-2 and so on, so rooms given the same name
// would still differ by id.
std::vector<RoomListEntry> roomsNamed(std::initializer_list<const char*> names)
{
    std::vector<RoomListEntry> rooms;
    int number = 0;
    for (const char* name : names)
        rooms.push_back({"room-" + std::to_string(++number), name});
    return rooms;
}

struct UniqueNameCase
{
    std::vector<RoomListEntry> rooms;
    std::string name;
    std::string expected;
};

} // namespace

TEST(RoomNameRegistry, MakeUniqueNameNumbersTakenNamesFromTwo)
{
    // A taken name loses its number, if it has one, and gets the lowest free number from 2 up.
    // With Room (10) and Room (2) listed, Room (10) is cut to Room, 2 is taken, and the result is
    // Room (3). The bare name is not offered even when it is free: Room (3) alone gives Room (2).
    const std::vector<UniqueNameCase> cases = {
        {roomsNamed({}), "My First Room", "My First Room"},
        {roomsNamed({"My First Room"}), "My First Room", "My First Room (2)"},
        {roomsNamed({"My First Room", "My First Room (2)"}), "My First Room", "My First Room (3)"},
        {roomsNamed({"My First Room", "My First Room (3)"}), "My First Room", "My First Room (2)"},
        // A name that is free keeps its number.
        {roomsNamed({"Room"}), "Room (7)", "Room (7)"},
        // The number of a taken name is replaced, and counting starts again at 2.
        {roomsNamed({"Room (3)"}), "Room (3)", "Room (2)"},
        {roomsNamed({"Room (2)"}), "Room (2)", "Room (3)"},
        {roomsNamed({"Room (10)", "Room (2)"}), "Room (10)", "Room (3)"},
        // Only " (digits)" at the very end is a number.
        {roomsNamed({"Room (x)"}), "Room (x)", "Room (x) (2)"},
        {roomsNamed({"Room ()"}), "Room ()", "Room () (2)"},
        {roomsNamed({"Room(2)"}), "Room(2)", "Room(2) (2)"},
        {roomsNamed({"Room (-2)"}), "Room (-2)", "Room (-2) (2)"},
        {roomsNamed({"(2)"}), "(2)", "(2) (2)"},
        // Byte for byte, as the menu shows the names: case counts, surrounding blanks do not.
        {roomsNamed({"my first room"}), "My First Room", "My First Room"},
        {roomsNamed({"Studio "}), "Studio", "Studio (2)"},
        {roomsNamed({"Studio"}), " Studio\t", "Studio (2)"},
        {roomsNamed({"Stu dio"}), "Studio", "Studio"},
        {roomsNamed({"Caf\xC3\xA9"}), "Caf\xC3\xA9", "Caf\xC3\xA9 (2)"},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        // The case is const while ListedRooms binds to a non-const vector, hence the copy.
        // Declared before the registry, it is destroyed after it.
        auto rooms = testCase.rooms;
        RoomNameRegistry registry(std::make_unique<ListedRooms>(rooms));
        EXPECT_EQ(registry.makeUniqueName(testCase.name), testCase.expected);
    }
}

TEST(RoomNameRegistry, IsNameTakenLeavesOutTheExceptedRoom)
{
    std::vector<RoomListEntry> rooms = {{"a", "Studio"}, {"b", "Hall"}, {"c", "Hall"}};
    RoomNameRegistry registry(std::make_unique<ListedRooms>(rooms));
    EXPECT_TRUE(registry.isNameTaken("Studio", std::nullopt));
    EXPECT_FALSE(registry.isNameTaken("Studio", std::string("a"))) << "renaming a room to its own name";
    EXPECT_TRUE(registry.isNameTaken("Studio", std::string("b")));
    EXPECT_TRUE(registry.isNameTaken("Hall", std::string("b"))) << "another room still carries the name";
    EXPECT_FALSE(registry.isNameTaken("studio", std::nullopt));
    // No room here has an empty name, so the empty name counts as free.
    EXPECT_FALSE(registry.isNameTaken("", std::nullopt));
}

// The room menu shows "Booth Room" and "Booth Room " alike: two such rooms would be two entries
// nobody can tell apart.
TEST(RoomNameRegistry, IsNameTakenIgnoresTheBlanksAroundANameAsTheMenuDoes)
{
    struct Case
    {
        const char* stored;
        const char* entered;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"Booth Room", "Booth Room ", true},
        {"Booth Room ", "Booth Room", true},
        {"  Booth Room", "Booth Room\t", true},
        {"Booth Room", "Booth  Room", false}, // a blank inside the name is part of it
        {"Booth Room", "booth room", false},
        {"Booth Room", "   ", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("stored '") + c.stored + "', entered '" + c.entered + "'");
        std::vector<RoomListEntry> rooms = {{"a", c.stored}};
        RoomNameRegistry registry(std::make_unique<ListedRooms>(rooms));
        EXPECT_EQ(registry.isNameTaken(c.entered, std::nullopt), c.taken);
        // Room a is the sole entry, so excepting it leaves nothing to clash with, whatever the row
        // expects without the exception.
        EXPECT_FALSE(registry.isNameTaken(c.entered, std::string("a"))) << "the room's own name";
    }
}

TEST(RoomNameRegistry, SeesRoomsAddedSinceTheLastCall)
{
    std::vector<RoomListEntry> rooms;
    RoomNameRegistry registry(std::make_unique<ListedRooms>(rooms));
    EXPECT_FALSE(registry.isNameTaken("Hall", std::nullopt));
    // The same registry is asked before and after this push, so answering from a list read once
    // would fail the checks below.
    rooms.push_back({"a", "Hall"});
    EXPECT_TRUE(registry.isNameTaken("Hall", std::nullopt));
    EXPECT_EQ(registry.makeUniqueName("Hall"), "Hall (2)");
}
