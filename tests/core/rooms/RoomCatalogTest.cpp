/*
 * Checks the room list built from stored room files: its order, which folders it leaves out, and
 * how it treats equal or empty names. Each test first fills the fixture's folder with rooms under
 * fresh identifiers, then calls list() and compares identifier and name pairs.
 */
#include "RoomServicesFixture.h"

#include "core/rooms/RoomCatalog.h"

#include <gtest/gtest.h>

// Its own namespace keeps this file's helpers and fixtures apart from those of the other
// test files compiled in the same batch.
namespace room_catalog_test
{

using namespace qv::orvela;
using core::RoomListEntry;

namespace
{

class RoomCatalog : public ::testing::Test, protected test::RoomServicesFixture
{
protected:
    // Builds a new catalog on each call, so rooms must be stored before it.
    std::vector<RoomListEntry> list()
    {
        core::RoomCatalog catalog(directory(), std::make_unique<test::CoreJsonSerializer>());
        return catalog.listRooms();
    }
};

} // namespace

TEST_F(RoomCatalog, ListsRoomsByTheBytesOfTheirNames)
{
    const std::string ids[] = {core::makeUuid(), core::makeUuid(), core::makeUuid(), core::makeUuid()};
    storeRoom(ids[0], roomText("ab"));
    storeRoom(ids[1], roomText("\xC3\x89tude")); // "Étude": multi-byte text sorts after ASCII
    storeRoom(ids[2], roomText("a"));
    storeRoom(ids[3], roomText("B"));
    // Bytes decide: B is 0x42, a is 0x61 and the accented letter starts with 0xC3, so capitals
    // precede small letters; "a" precedes "ab" as its prefix.
    const std::vector<RoomListEntry> expected = {
        {ids[3], "B"}, {ids[2], "a"}, {ids[0], "ab"}, {ids[1], "\xC3\x89tude"}};
    EXPECT_EQ(list(), expected);
}

TEST_F(RoomCatalog, LeavesOutFoldersWithoutAUsableName)
{
    const std::string good = core::makeUuid();
    storeRoom(good, roomText("Hall"));
    folder.folders.insert(core::makeUuid()); // no room.json: a room whose creation failed
    const char* unusable[] = {"", "   ", "{\"name\": 12}", "{\"name\": [\"Hall\"]}", "{\"width\": 3}",
                              "{\"name\": \"Hal", "[\"name\", \"Hall\"]", "\"Hall\"", "\x01\x02garbage"};
    for (const char* text : unusable)
        storeRoom(core::makeUuid(), text);
    // Comparing the whole list also proves that one unreadable file doesn't stop the good room
    // from being listed.
    const std::vector<RoomListEntry> expected = {{good, "Hall"}};
    EXPECT_EQ(list(), expected);
}

TEST_F(RoomCatalog, ListsRoomsWithEqualNamesAndAnEmptyName)
{
    const std::string a = core::makeUuid(), b = core::makeUuid(), c = core::makeUuid();
    storeRoom(a, roomText("Hall"));
    storeRoom(b, roomText("Hall"));
    // An empty string is still a name, unlike a missing one, and sorts first.
    storeRoom(c, roomText(""));
    const auto entries = list();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (RoomListEntry{c, ""}));
    EXPECT_EQ(entries[1].name, "Hall");
    EXPECT_EQ(entries[2].name, "Hall");
    // The identifiers are random, so the order of the two equal names is left open.
    EXPECT_NE(entries[1].roomId, entries[2].roomId);
}

} // namespace room_catalog_test
