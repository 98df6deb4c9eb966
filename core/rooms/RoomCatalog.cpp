/*
 * Turns the folder listing into a room list sorted by name: each folder's file is read, parsed and
 * searched for its name, and a folder that fails at any of these steps drops out without an error,
 * leaving the others listed.
 */
#include "core/rooms/RoomCatalog.h"

#include "core/rooms/RoomFileName.h"

#include <algorithm>
#include <utility>

namespace qv::orvela::core
{

RoomCatalog::RoomCatalog(std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IJsonSerializer> json)
    : directory(std::move(appData)), serializer(std::move(json))
{
}

std::vector<RoomListEntry> RoomCatalog::listRooms()
{
    std::vector<RoomListEntry> entries;
    for (const std::string& folder : directory->listRoomFolders())
        if (auto name = readRoomName(folder))
            entries.push_back({folder, std::move(*name)});
    // std::string compares as unsigned bytes, which is the order of the UTF-8 code points.
    std::sort(entries.begin(), entries.end(),
              [](const RoomListEntry& a, const RoomListEntry& b) { return a.name < b.name; });
    return entries;
}

std::optional<std::string> RoomCatalog::readRoomName(const std::string& roomId)
{
    const auto text = directory->readTextFile(roomId, kRoomFileName);
    if (!text)
        return std::nullopt;
    const auto tree = serializer->parse(*text);
    if (!tree)
        return std::nullopt;
    // The pointer leads into the local tree, so the text is copied out before the tree goes. Only
    // the pointer is tested, not the text's length.
    if (const std::string* name = asJsonString(findJsonMember(&*tree, "name")))
        return *name;
    return std::nullopt;
}

} // namespace qv::orvela::core
