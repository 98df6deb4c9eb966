#pragma once

#include "core/model/RoomModel.h"
#include "core/ports/IAudioTrimmer.h"
#include "core/rooms/loading/IRoomCatalog.h"
#include "core/rooms/loading/IRoomLoader.h"
#include "core/rooms/names/IRoomNameRegistry.h"
#include "core/rooms/names/RoomFileName.h"
#include "core/rooms/names/Uuid.h"
#include "core/rooms/writing/IRoomCreator.h"
#include "core/rooms/writing/IRoomSaver.h"
#include "core/values/EditorState.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/CoreJsonSerializer.h"
#include "tests/fakes/FaultyAppDataDirectory.h"
#include "tests/fakes/SilentAudioDecoder.h"

#include <memory>
#include <string>

namespace qv::orvela::testing
{

/** An in-memory rooms folder, the open-room model and the editor state of one instance, with
    the real room services working on them: what the room menu and room editor presenters drive. */
struct RoomPresenterFixture
{
    std::unique_ptr<FaultyAppDataDirectory> directory()
    {
        return std::make_unique<FaultyAppDataDirectory>(folder, faults);
    }
    std::unique_ptr<core::IRoomCatalog> catalog()
    {
        return factory.createRoomCatalog(directory(), std::make_unique<test::CoreJsonSerializer>());
    }
    std::unique_ptr<core::IRoomLoader> loader()
    {
        return factory.createRoomLoader(directory(), std::make_unique<SilentAudioDecoder>(), nullptr, room,
                                        *state.roomInUse);
    }
    std::unique_ptr<core::IRoomSaver> saver() { return factory.createRoomSaver(directory(), room); }
    std::unique_ptr<core::IRoomCreator> creator() { return factory.createRoomCreator(directory(), room); }
    std::unique_ptr<core::IRoomNameRegistry> names() { return factory.createRoomNameRegistry(catalog()); }

    /** Puts a room called name on "disk" (with the model's initial values), with the copy of its
        name the program keeps beside room.json, and returns its identifier. */
    std::string storeRoom(const std::string& name)
    {
        core::RoomModel stored(std::make_unique<test::CoreJsonSerializer>());
        stored.getName().set(name);
        const std::string roomId = core::makeUuid();
        folder.folders.insert(roomId);
        folder.textFiles[{roomId, "room.json"}] = stored.toJson();
        folder.textFiles[{roomId, core::kRoomNameFileName}] = name;
        return roomId;
    }

    /** Stores a room called name and opens it in the model. */
    std::string openRoom(const std::string& name)
    {
        const std::string roomId = storeRoom(name);
        loader()->loadRoom(roomId);
        return roomId;
    }

    /** The room as its room.json on "disk" holds it; an empty model when there is no file. */
    std::unique_ptr<core::RoomModel> readBack(const std::string& roomId) const
    {
        auto stored = std::make_unique<core::RoomModel>(std::make_unique<test::CoreJsonSerializer>());
        const auto found = folder.textFiles.find({roomId, "room.json"});
        if (found != folder.textFiles.end())
            stored->loadJson(found->second);
        return stored;
    }

    /** The text of the room's room.json on "disk"; empty when there is none. */
    std::string roomFile(const std::string& roomId) const
    {
        const auto found = folder.textFiles.find({roomId, "room.json"});
        return found != folder.textFiles.end() ? found->second : std::string();
    }

    /** True when the room's folder exists. */
    bool onDisk(const std::string& roomId) const { return folder.folders.count(roomId) != 0; }

    /** Adds a gesture to the open room and returns it. */
    core::Gesture& addGesture(const std::string& name, int key)
    {
        room.addGesture(name, key);
        return room.getGesture(room.getGestureCount() - 1);
    }

    test::FakeRoomsFolder folder;
    RoomsFolderFaults faults;
    core::Factory factory;
    core::RoomModel room{std::make_unique<test::CoreJsonSerializer>()};
    core::EditorState state;
};

} // namespace qv::orvela::testing
