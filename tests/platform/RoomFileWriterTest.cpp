#include "TemporaryHome.h"

#include "core/model/RoomData.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/BackgroundRoomFileWriter.h"
#include "platform/RoomFileWriteOrder.h"

#include <gtest/gtest.h>

#include <string>

using namespace qv::orvela;

namespace
{

const std::string kRoom = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47";

class RoomFileWriter : public ::testing::Test
{
protected:
    RoomFileWriter() { directory.createRoomFolder(kRoom); }

    std::string roomFile() { return directory.readTextFile(kRoom, "room.json").value_or("<none>"); }

    // The name the room.json on disk holds, or what is there instead.
    std::string roomName()
    {
        const std::string text = roomFile();
        const auto key = text.find("\"name\": \"");
        if (key == std::string::npos)
            return text;
        const auto start = key + 9;
        return text.substr(start, text.find('"', start) - start);
    }

    static core::RoomData named(const std::string& name)
    {
        core::RoomData room;
        room.name = name;
        return room;
    }

    test::TemporaryHome home;
    AppDataDirectoryAdapter directory;
};

} // namespace

TEST_F(RoomFileWriter, WritesInTheBackgroundAndFlushWaitsForIt)
{
    BackgroundRoomFileWriter writer;
    writer.write(kRoom, named("A"));
    writer.flush();
    EXPECT_EQ(roomName(), "A");
    EXPECT_NE(roomFile().find("\r\n"), std::string::npos) << "written like every room.json, with CR LF";
    for (int i = 0; i < 50; ++i)
        writer.write(kRoom, named(std::to_string(i)));
    writer.flush();
    EXPECT_EQ(roomName(), "49") << "the newest snapshot wins";
}

// A text made before a direct write of room.json (a gesture deleted, a trim committed) must never
// land after it: the files only the older text names may already be gone.
TEST_F(RoomFileWriter, AnOlderTextNeverReplacesANewerOne)
{
    const auto older = RoomFileWriteOrder::takeTicket();
    ASSERT_TRUE(directory.writeTextFile(kRoom, "room.json", "{\"name\": \"newer\"}"));
    EXPECT_TRUE(directory.writeRoomFile(kRoom, "{\"name\": \"older\"}", older)) << "dropped, not failed";
    EXPECT_EQ(roomFile(), "{\"name\": \"newer\"}");

    const auto newest = RoomFileWriteOrder::takeTicket();
    EXPECT_TRUE(directory.writeRoomFile(kRoom, "{\"name\": \"newest\"}", newest));
    EXPECT_EQ(roomFile(), "{\"name\": \"newest\"}");
}

TEST_F(RoomFileWriter, AQueuedTextIsDroppedForADirectWriteMadeAfterIt)
{
    BackgroundRoomFileWriter writer;
    for (int round = 0; round < 20; ++round)
    {
        writer.write(kRoom, named("queued"));
        ASSERT_TRUE(directory.writeTextFile(kRoom, "room.json", "{\"name\": \"direct\"}"));
        writer.flush();
        ASSERT_EQ(roomName(), "direct") << "round " << round;
    }
}

TEST_F(RoomFileWriter, EndingTheWriterWritesWhatWaits)
{
    {
        BackgroundRoomFileWriter writer;
        writer.write(kRoom, named("last"));
    }
    EXPECT_EQ(roomName(), "last");
}
