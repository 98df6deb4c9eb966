#include "core/rooms/RoomServicesFixture.h"

#include "core/rooms/writing/RoomSaver.h"

#include <gtest/gtest.h>

// Its own namespace keeps this file's helpers and fixtures apart from those of the other
// test files compiled in the same batch.
namespace room_saver_test
{

using namespace qv::orvela;

namespace
{

class RoomSaver : public ::testing::Test, protected test::RoomServicesFixture
{
protected:
    const std::string roomId = core::makeUuid();
};

} // namespace

TEST_F(RoomSaver, WritesTheOpenRoomIntoItsFolder)
{
    storeRoom(roomId, roomText("Old"));
    model.getName().set("Hall");
    model.getWidth().set(7.25f);
    model.addGesture("Bee", 60);
    model.getRoomId().set(roomId);
    core::RoomSaver saver(directory(), model);
    EXPECT_TRUE(saver.saveRoom());
    EXPECT_EQ((folder.textFiles[{roomId, "room.json"}]), model.toJson());
}

TEST_F(RoomSaver, WithNoOpenRoomWritesNothing)
{
    core::RoomSaver saver(directory(), model);
    EXPECT_FALSE(saver.saveRoom());
    EXPECT_EQ(folder.writeCount, 0);
    EXPECT_TRUE(folder.textFiles.empty());
}

TEST_F(RoomSaver, AFailedWriteIsReportedAndKeepsThePreviousFile)
{
    const std::string previous = roomText("Old");
    storeRoom(roomId, previous);
    model.getName().set("New");
    model.getRoomId().set(roomId);
    folder.failWrites = true;
    core::RoomSaver saver(directory(), model);
    EXPECT_FALSE(saver.saveRoom());
    EXPECT_EQ((folder.textFiles[{roomId, "room.json"}]), previous);
}

TEST_F(RoomSaver, ARoomWhoseFolderIsGoneIsNotRecreated)
{
    // Another instance deleted the open room: saving must not bring it back half-made.
    model.getRoomId().set(roomId);
    core::RoomSaver saver(directory(), model);
    EXPECT_FALSE(saver.saveRoom());
    EXPECT_EQ(folder.folders.count(roomId), 0u);
    EXPECT_TRUE(folder.textFiles.empty());
}

} // namespace room_saver_test
