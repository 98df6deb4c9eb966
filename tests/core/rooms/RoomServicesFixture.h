#pragma once

#include "fakes/CoreJsonSerializer.h"
#include "fakes/FakeAppDataDirectory.h"

#include "core/model/RoomModel.h"
#include "core/rooms/names/Uuid.h"

#include <memory>
#include <string>

namespace qv::orvela::test
{

/** An in-memory rooms folder and an open-room model, for the room services. */
struct RoomServicesFixture
{
    /** A directory over the shared folder contents, to hand to a service. */
    std::unique_ptr<FakeAppDataDirectory> directory() { return std::make_unique<FakeAppDataDirectory>(folder); }

    /** Puts a room folder with the given room.json text on "disk". */
    void storeRoom(const std::string& roomId, const std::string& text)
    {
        folder.folders.insert(roomId);
        folder.textFiles[{roomId, "room.json"}] = text;
    }

    /** The room.json text of a room called name, written by a model of its own. */
    static std::string roomText(const std::string& name)
    {
        core::RoomModel room(std::make_unique<CoreJsonSerializer>());
        room.getName().set(name);
        return room.toJson();
    }

    FakeRoomsFolder folder;
    core::RoomModel model{std::make_unique<CoreJsonSerializer>()};
};

} // namespace qv::orvela::test
