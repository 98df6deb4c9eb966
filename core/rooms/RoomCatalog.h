#pragma once

#include "core/ports/IAppDataDirectory.h"
#include "core/ports/IJsonSerializer.h"
#include "core/rooms/IRoomCatalog.h"

#include <memory>

namespace qv::orvela::core
{

/** Lists the rooms on disk by reading every folder's room.json: any folder whose file parses
    and holds a text "name" is a room. Nothing is cached, so rooms made or deleted by another
    instance show up at the next call. */
class RoomCatalog : public IRoomCatalog
{
public:
    /** A catalog over the rooms folder, reading files with serializer. */
    RoomCatalog(std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IJsonSerializer> serializer);

    std::vector<RoomListEntry> listRooms() override;

private:
    std::optional<std::string> readRoomName(const std::string& roomId);

    std::unique_ptr<IAppDataDirectory> directory;
    std::unique_ptr<IJsonSerializer> serializer;
};

} // namespace qv::orvela::core
