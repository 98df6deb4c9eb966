/*
 * Checks that the factory's preset catalogs are the core classes, and that its room services work
 * together on one shared folder. A room goes the whole way through them: it gets a unique name, is
 * created, changed, saved, listed and loaded into a second model. The services share no objects
 * except the folder and the model, so what one writes the next must find there.
 */
#include "fakes/CoreJsonSerializer.h"
#include "fakes/FakeAppDataDirectory.h"

#include "core/model/RoomModel.h"
#include "core/ports/IAudioDecoder.h"
#include "core/ports/IAudioTrimmer.h"
#include "core/rooms/loading/IRoomCatalog.h"
#include "core/rooms/loading/IRoomLoader.h"
#include "core/rooms/names/IRoomNameRegistry.h"
#include "core/rooms/presets/RoomPresetCatalog.h"
#include "core/rooms/presets/RoomPresetMaterialCatalog.h"
#include "core/rooms/presets/RoomSizePresetCatalog.h"
#include "core/rooms/presets/WallMaterialCatalog.h"
#include "core/rooms/writing/IRoomCreator.h"
#include "core/rooms/writing/IRoomSaver.h"
#include "core/values/Value.h"
#include "logic/factory/Factory.h"

#include <gtest/gtest.h>

using namespace qv::orvela;
using namespace qv::orvela::core;

namespace
{

// Decodes nothing: the loader needs a decoder, but the checks below look only at the room's id and
// reverberation time.
struct NoAudio : IAudioDecoder
{
    std::optional<AudioClip> decode(const std::string&) override { return std::nullopt; }
};

} // namespace

TEST(FactoryRoomServices, CreatesThePresetCatalogs)
{
    Factory factory;
    EXPECT_NE(dynamic_cast<WallMaterialCatalog*>(factory.createWallMaterialCatalog().get()), nullptr);
    EXPECT_NE(dynamic_cast<RoomSizePresetCatalog*>(factory.createRoomSizePresetCatalog().get()), nullptr);
    EXPECT_NE(dynamic_cast<RoomPresetMaterialCatalog*>(factory.createRoomPresetMaterialCatalog().get()), nullptr);
    const auto presets = factory.createRoomPresetCatalog();
    ASSERT_NE(dynamic_cast<RoomPresetCatalog*>(presets.get()), nullptr);
    EXPECT_EQ(presets->getPreset(1), (RoomPreset{{1.8f, 1.2f, 3.0f}, {0.5f, 0.8f, 0.3f, 0.6f}}));
}

TEST(FactoryRoomServices, CreatedServicesWorkTogetherOnOneRoomsFolder)
{
    Factory factory;
    test::FakeRoomsFolder folder;
    // Each service takes ownership of its directory, so each call makes a new one. All of them
    // refer to the same folder, which must outlive them.
    auto directory = [&folder] { return std::make_unique<test::FakeAppDataDirectory>(folder); };
    RoomModel model(std::make_unique<test::CoreJsonSerializer>(), factory);

    auto names = factory.createRoomNameRegistry(
        factory.createRoomCatalog(directory(), std::make_unique<test::CoreJsonSerializer>()));
    auto creator = factory.createRoomCreator(directory(), model);
    ASSERT_TRUE(creator->createRoom(names->makeUniqueName("My First Room")));
    // The same name again: the first room is in the folder by now, so the registry answers with
    // "My First Room (2)". The model then holds this second room.
    ASSERT_TRUE(creator->createRoom(names->makeUniqueName("My First Room")));
    EXPECT_EQ(model.getName().get(), "My First Room (2)");
    EXPECT_EQ(model.getWidth().get(), 6.0f) << "new rooms start as Studio";

    const auto secondId = model.getRoomId().get();
    // Changes only the model; the folder gets the new value from saveRoom() below.
    model.getRt60().set(2.5f);
    EXPECT_TRUE(factory.createRoomSaver(directory(), model)->saveRoom());

    const auto rooms =
        factory.createRoomCatalog(directory(), std::make_unique<test::CoreJsonSerializer>())->listRooms();
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[1].name, "My First Room (2)");
    EXPECT_EQ(rooms[1].roomId, secondId);

    // A fresh model, so the id and the 2.5 checked at the end can only have come from the folder.
    RoomModel reopened(std::make_unique<test::CoreJsonSerializer>(), factory);
    const Value<bool> roomInUse{false};
    factory.createRoomLoader(directory(), std::make_unique<NoAudio>(), nullptr, reopened, roomInUse)
        ->loadRoom(*secondId);
    EXPECT_EQ(reopened.getRoomId().get(), secondId);
    EXPECT_EQ(reopened.getRt60().get(), 2.5f);
}
