/*
 * Tests that room.json ends up holding the newest text, whether it comes through the background
 * writer or straight from the directory adapter. The fixture makes one room folder under a
 * temporary home, and the tests read the file back from disk to see which text won. Texts handed
 * to the background writer are checked only after a flush or after the writer is destroyed, since
 * until then the write may still be pending. The last test makes writes fail and follows the
 * outcome kept for each room.
 */
#include "TemporaryHome.h"

#include "core/model/RoomData.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/BackgroundRoomFileWriter.h"
#include "platform/RoomFileWriteOrder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <string>

using namespace qv::orvela;
using Outcome = core::IRoomFileWriter::Outcome;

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
        // The search text is 9 characters long, so this is the first character of the name. In
        // {"name": "A"} the key is found at 1, start is 10, the closing quote is at 11 and the
        // result is A. A name with an escaped quote would be cut short there.
        const auto start = key + 9;
        return text.substr(start, text.find('"', start) - start);
    }

    static core::RoomData named(const std::string& name)
    {
        core::RoomData room;
        room.name = name;
        return room;
    }

    // Declared before directory, so it is constructed first and destroyed last.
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
    // Taken before the direct write, which makes the text written with it the older one, although
    // its write is called later.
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
    // The background write may run before, during or after the direct one; repeating the race
    // gives different timings a chance, and each must end with the direct text.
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
        // No flush here: the end of this scope is what has to get the text to disk.
        BackgroundRoomFileWriter writer;
        writer.write(kRoom, named("last"));
    }
    EXPECT_EQ(roomName(), "last");
}

// A disk that refuses writes for a while: every step of the file writer failing on purpose, or
// the system refusing for real (a file size limit makes every write fail as a full disk does,
// and holds for a user that file permissions don't stop).
struct RefusingDisk
{
    const char* what;
    std::function<void(bool refusing)> set;
};

TEST_F(RoomFileWriter, TellsWhetherEachRoomsNewestWriteFailedUntilOneSucceeds)
{
    static std::atomic<bool> stepsFail{false};
    const RefusingDisk disks[] = {
        {"a failing write step", [](bool refusing) { stepsFail = refusing; }},
        {"a file size limit",
         [](bool refusing)
         {
             static rlimit unlimited{};
             if (refusing)
             {
                 // The default action of SIGXFSZ ends the process; ignored, it lets the write
                 // return an error instead.
                 std::signal(SIGXFSZ, SIG_IGN);
                 ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
                 rlimit tiny = unlimited;
                 // Only the soft limit is lowered, because an unprivileged process could not raise
                 // the hard limit again.
                 tiny.rlim_cur = 4;
                 ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
             }
             else
             {
                 ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &unlimited), 0);
             }
         }},
    };
    const std::string otherRoom = "0d7a0f64-2c1e-4a53-8b9e-1f6c2d3e4a5b";
    directory.createRoomFolder(otherRoom);
    for (const auto& disk : disks)
    {
        SCOPED_TRACE(disk.what);
        // With the file size limit stepsFail stays false, so there the failure comes from the
        // system alone.
        BackgroundRoomFileWriter writer([](AtomicFileWriter::Step) { return stepsFail.load(); });
        EXPECT_EQ(writer.getOutcome(kRoom), Outcome::Written) << "nothing handed in, nothing failed";
        writer.write(kRoom, named("before"));
        writer.flush();

        disk.set(true);
        writer.write(kRoom, named("refused"));
        // Must finish before the disk recovers, or the queued write could still succeed.
        writer.flush();
        disk.set(false);
        EXPECT_EQ(writer.getOutcome(kRoom), Outcome::Failed);
        EXPECT_EQ(roomName(), "before") << "a failed write leaves the file as it was";
        EXPECT_EQ(writer.getOutcome(otherRoom), Outcome::Written) << "another room's writes are its own";

        writer.write(kRoom, named("after"));
        writer.flush();
        EXPECT_EQ(writer.getOutcome(kRoom), Outcome::Written);
        EXPECT_EQ(roomName(), "after");
    }
}
