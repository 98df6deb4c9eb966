/*
 * Tests how creating a room replaces the open one, using a model that already holds a room and a
 * fake rooms folder that records what is written. The fixture fills the model before each test, so
 * the tests can tell what creation resets, keeps or lets go. Two of them switch on a folder or
 * write failure before calling createRoom, then compare its result with the model and the fake
 * folder. A listener checks one order of steps: the file exists before the model names the new
 * room.
 */
#include "core/rooms/RoomServicesFixture.h"

#include "core/rooms/names/RoomPathNames.h"
#include "core/rooms/presets/RoomPresetCatalog.h"
#include "core/rooms/presets/RoomPresetMaterialCatalog.h"
#include "core/rooms/presets/RoomSizePresetCatalog.h"
#include "core/rooms/presets/WallMaterialCatalog.h"
#include "core/rooms/writing/RoomCreator.h"

#include <gtest/gtest.h>

using namespace qv::orvela;

namespace
{

class RoomCreator : public ::testing::Test, protected test::RoomServicesFixture
{
protected:
    RoomCreator()
    {
        // An open room with content, so that the tests see what creating a room does to it.
        model.getName().set("Previous");
        model.getMasterGain().set(-6.0f);
        model.addGesture("Bee", 60);
        model.addSample({"bee.wav", 48000.0f, "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47.wav", 1});
        model.getRoomId().set(previousId);
    }

    // The creator works on the fixture's own model, so the tests read its effects there. The class
    // name is qualified because the fixture has the same name and would be found first inside its
    // own scope.
    core::RoomCreator makeCreator()
    {
        auto presets = std::make_unique<core::RoomPresetCatalog>(std::make_unique<core::RoomSizePresetCatalog>(),
                                                                 std::make_unique<core::RoomPresetMaterialCatalog>(),
                                                                 std::make_unique<core::WallMaterialCatalog>());
        return core::RoomCreator(directory(), std::move(presets), model);
    }

    void expectStudio() const
    {
        EXPECT_EQ(model.getWidth().get(), 6.0f);
        EXPECT_EQ(model.getHeight().get(), 3.0f);
        EXPECT_EQ(model.getDepth().get(), 5.0f);
        EXPECT_EQ(model.getAbsorption().get(), 0.85f);
        EXPECT_EQ(model.getHfDamping().get(), 0.9f);
        EXPECT_EQ(model.getScattering().get(), 0.25f);
        EXPECT_EQ(model.getRt60().get(), 0.3f);
    }

    // Member initialisers run before the constructor body, so the identifier is ready when the
    // body stores it in the model.
    const std::string previousId = core::makeUuid();
};

// Checks, at the moment the open room changes, that the new room's file is already there.
struct RoomFileWatcher : core::IValue<std::optional<std::string>>::Listener
{
    explicit RoomFileWatcher(test::FakeRoomsFolder& contents) : folder(contents) {}
    void valueChanged(std::optional<std::string> roomId) override
    {
        // Without a room identifier the flag becomes false and the folder isn't consulted; after
        // several changes the last one decides.
        fileExisted = roomId && folder.textFiles.count({*roomId, "room.json"}) != 0;
    }
    test::FakeRoomsFolder& folder;
    bool fileExisted = false;
};

} // namespace

TEST_F(RoomCreator, CreatesAnEmptyStudioRoomAndOpensIt)
{
    RoomFileWatcher watcher(folder);
    model.getRoomId().addListener(&watcher);
    auto creator = makeCreator();
    ASSERT_TRUE(creator.createRoom("My First Room"));
    model.getRoomId().removeListener(&watcher);

    const auto roomId = model.getRoomId().get();
    ASSERT_TRUE(roomId.has_value());
    EXPECT_TRUE(core::isValidRoomId(*roomId));
    EXPECT_NE(*roomId, previousId);
    EXPECT_TRUE(watcher.fileExisted) << "the room was opened before its file existed";
    EXPECT_EQ(model.getName().get(), "My First Room");
    expectStudio();
    EXPECT_EQ(model.getGestureCount(), 0u);
    EXPECT_TRUE(model.getSamplePool().getSamples().empty());
    EXPECT_EQ(model.getMasterGain().get(), 0.0f);
    // Subscripting adds an empty text for a missing key, so a missing file fails as a mismatch.
    // The extra parentheses keep the comma in the key from splitting the macro's arguments.
    EXPECT_EQ((folder.textFiles[{*roomId, "room.json"}]), model.toJson());
}

TEST_F(RoomCreator, EveryRoomGetsANewIdentifier)
{
    auto creator = makeCreator();
    ASSERT_TRUE(creator.createRoom("A"));
    const auto first = model.getRoomId().get();
    ASSERT_TRUE(creator.createRoom("A"));
    EXPECT_NE(model.getRoomId().get(), first);
    EXPECT_EQ(folder.folders.size(), 2u);
}

TEST_F(RoomCreator, AFolderThatCannotBeMadeKeepsTheOpenRoomAndItsContent)
{
    folder.failCreateFolder = true;
    auto creator = makeCreator();
    EXPECT_FALSE(creator.createRoom("New"));
    // The identifier, gesture and sample are kept although the name and size have changed, so the
    // folder must be tried before the model is emptied.
    EXPECT_EQ(model.getRoomId().get(), previousId);
    EXPECT_EQ(model.getGestureCount(), 1u);
    EXPECT_EQ(model.getSamplePool().getSamples().size(), 1u);
    // The room editor offers the name and the preset it was about to use.
    EXPECT_EQ(model.getName().get(), "New");
    expectStudio();
    EXPECT_EQ(folder.writeCount, 0);
}

TEST_F(RoomCreator, AFailedWriteIsReportedAndTheEmptiedModelLetsGoOfThePreviousRoom)
{
    folder.failWrites = true;
    auto creator = makeCreator();
    EXPECT_FALSE(creator.createRoom("New"));
    // Still naming the previous room, the emptied model would overwrite its file on the next save.
    EXPECT_FALSE(model.getRoomId().get().has_value());
    EXPECT_EQ(folder.folders.size(), 1u) << "the empty folder stays behind";
    EXPECT_TRUE(folder.textFiles.empty());
}
