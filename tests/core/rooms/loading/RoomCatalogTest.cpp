#include "core/rooms/RoomServicesFixture.h"

#include "core/rooms/loading/RoomCatalog.h"
#include "core/rooms/names/RoomFileName.h"

#include "core/units/ProgramConstants.h"
#include "core/units/ValueLimits.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    const std::vector<RoomListEntry> expected = {
        {ids[3], "B"}, {ids[2], "a"}, {ids[0], "ab"}, {ids[1], "\xC3\x89tude"}};
    EXPECT_EQ(list(), expected);
}

TEST_F(RoomCatalog, LeavesOutFoldersWithoutAUsableNameAndMarksDamagedRoomsAfterTheOthers)
{
    const std::string good = core::makeUuid();
    storeRoom(good, roomText("Hall"));
    folder.folders.insert(core::makeUuid()); // no room.json: a room whose creation failed
    for (const char* text : {"{\"name\": 12}", "{\"name\": [\"Hall\"]}", "{\"width\": 3}"})
        storeRoom(core::makeUuid(), text);
    storeRoom("notes", "not json"); // a folder of the user's, not named like a room

    // A damaged room.json must not make its room vanish from the menu without a word.
    const struct
    {
        std::string text;
        const std::string& problem;
    } damaged[] = {{"", core::kRoomFileNotARoomText},
                   {"   ", core::kRoomFileNotARoomText},
                   {"[\"name\", \"Hall\"]", core::kRoomFileNotARoomText},
                   {"{\"name\": \"Hal", core::kRoomFileDamagedText},
                   {"\"Hall\"", core::kRoomFileDamagedText},
                   {"\x01\x02garbage", core::kRoomFileDamagedText},
                   {roomText("Hall") + std::string(core::kMaxRoomFileBytes, ' '), core::kRoomFileTooLargeText}};
    std::vector<RoomListEntry> expected = {{good, "Hall", ""}};
    std::vector<RoomListEntry> marked;
    for (const auto& d : damaged)
    {
        const std::string id = core::makeUuid();
        storeRoom(id, d.text);
        marked.push_back({id, id, d.problem});
    }
    std::sort(marked.begin(), marked.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    expected.insert(expected.end(), marked.begin(), marked.end());
    EXPECT_EQ(list(), expected);
}

TEST_F(RoomCatalog, ListsRoomsWithEqualNamesAndAnEmptyName)
{
    const std::string a = core::makeUuid(), b = core::makeUuid(), c = core::makeUuid();
    storeRoom(a, roomText("Hall"));
    storeRoom(b, roomText("Hall"));
    storeRoom(c, roomText(""));
    const auto entries = list();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (RoomListEntry{c, ""}));
    EXPECT_EQ(entries[1].name, "Hall");
    EXPECT_EQ(entries[2].name, "Hall");
    EXPECT_NE(entries[1].roomId, entries[2].roomId);
}

// A room's name is kept beside its room.json while the file can be read, and used for the room
// while it can't. Listing writes the copy only when it holds another name: a room menu opened
// again and again writes nothing.
TEST_F(RoomCatalog, KeepsEachRoomsNameBesideItsFileAndListsAnUnreadableRoomUnderIt)
{
    const std::string id = core::makeUuid();
    storeRoom(id, roomText("Hall"));
    const auto nameCopy = std::make_pair(id, std::string(core::kRoomNameFileName));
    EXPECT_EQ(list(), (std::vector<RoomListEntry>{{id, "Hall"}}));
    EXPECT_EQ(folder.textFiles[nameCopy], "Hall");
    const int writes = folder.writeCount;
    list();
    EXPECT_EQ(folder.writeCount, writes) << "an unchanged name is not written again";

    storeRoom(id, roomText("Great Hall")); // renamed by hand
    list();
    EXPECT_EQ(folder.textFiles[nameCopy], "Great Hall");
    storeRoom(id, "{\"name\": \"Gre"); // then damaged
    EXPECT_EQ(list(), (std::vector<RoomListEntry>{{id, "Great Hall", core::kRoomFileDamagedText}}));
    EXPECT_EQ(folder.textFiles[nameCopy], "Great Hall") << "the copy outlives the damage";
    // A copy that holds no name of the editor's names nothing: blank, or with a line break or
    // another control character (a file of something else's, binary data), which would also
    // break the room menu's line.
    for (const std::string& unusable :
         {std::string("   "), std::string("Great\nHall"), std::string("Great\tHall"), std::string("\x01\x02Hall"),
          std::string("Hall\x7F"), std::string("Gr\0eat Hall", 11)})
    {
        folder.textFiles[nameCopy] = unusable;
        EXPECT_EQ(list(), (std::vector<RoomListEntry>{{id, id, core::kRoomFileDamagedText}}))
            << "the copy " << ::testing::PrintToString(unusable) << " named the room";
    }
}

// A room.json written by another program, or pasted into before names were made printable, may
// name its room with a tab or a line break. The room lists under the name with a blank in its
// place, and that name is recorded once: a listing that finds the record unchanged writes nothing.
TEST_F(RoomCatalog, RecordsANameWithControlCharactersOnceAsItIsListed)
{
    struct Case
    {
        std::string stored;
        std::string listed;
    };
    const Case cases[] = {{"Tab\there", "Tab here"},
                          {"Two\r\nlines", "Two lines"},
                          {"\x1B[31mRed", "[31mRed"},
                          {"Next\xC2\x85line", "Next line"},
                          {"Pad\x7F\x7F"
                           "ded",
                           "Pad ded"}};
    for (const Case& c : cases)
    {
        folder = {};
        const std::string id = core::makeUuid();
        storeRoom(id, roomText(c.stored));
        const auto nameCopy = std::make_pair(id, std::string(core::kRoomNameFileName));
        // A record an older build wrote with the control character in it reads as no name.
        folder.textFiles[nameCopy] = c.stored;

        EXPECT_EQ(list(), (std::vector<RoomListEntry>{{id, c.listed}})) << ::testing::PrintToString(c.stored);
        EXPECT_EQ(folder.textFiles[nameCopy], c.listed);
        const int writes = folder.writeCount;
        list();
        list();
        EXPECT_EQ(folder.writeCount, writes) << ::testing::PrintToString(c.stored) << " was recorded again";

        storeRoom(id, "{\"name\": \"Ta"); // then damaged: the name stays the room's
        EXPECT_EQ(list(), (std::vector<RoomListEntry>{{id, c.listed, core::kRoomFileDamagedText}}));
    }
}

} // namespace room_catalog_test
