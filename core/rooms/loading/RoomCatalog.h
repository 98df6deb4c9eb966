#pragma once

#include "core/ports/IAppDataDirectory.h"
#include "core/ports/IJsonSerializer.h"
#include "core/rooms/loading/IRoomCatalog.h"

#include <memory>
#include <optional>
#include <string>

namespace qv::orvela::core
{

/** Lists the rooms on disk by reading every folder's room.json: any folder whose file parses
    and holds a text "name" is a room, and its name is kept in the copy beside the file (written
    only when it differs). A room folder whose room.json is damaged or no regular file (a folder,
    pipe or device, which is never opened) is listed too, under the name that copy keeps (else
    its identifier) and with the reason it can't be opened, so that it does not vanish without a
    word and its name stays taken; so is a room folder that is a link, under the name its
    room.json gives (only files are read there, nothing is written). A folder that a delete cut
    short left under its deleting name is deleted on the way (finishRoomFolderDeletion), never
    listed. Nothing is cached, so rooms made or deleted by another instance show up at the next
    call. */
class RoomCatalog : public IRoomCatalog
{
public:
    /** A catalog over the rooms folder, reading files with serializer. */
    RoomCatalog(std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IJsonSerializer> serializer);

    std::vector<RoomListEntry> listRooms() override;

private:
    std::optional<RoomListEntry> readEntry(const std::string& roomId);
    std::optional<std::string> readName(const std::string& roomId);
    std::string knownName(const std::string& roomId);

    std::unique_ptr<IAppDataDirectory> directory;
    std::unique_ptr<IJsonSerializer> serializer;
};

/** Why a room.json can't be opened, as the user is told, or empty when it can: larger than any
    room file (kMaxRoomFileBytes; such a text is not parsed at all), not JSON, or JSON that holds
    no room. The tree of a text that parsed is left in tree. */
std::string findRoomFileProblem(const std::string& text, IJsonSerializer& serializer, std::optional<JsonValue>& tree);

} // namespace qv::orvela::core
