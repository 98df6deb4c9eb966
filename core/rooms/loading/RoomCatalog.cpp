#include "core/rooms/loading/RoomCatalog.h"

#include "core/editing/Names.h"
#include "core/rooms/names/RoomFileName.h"
#include "core/rooms/names/RoomNameRecord.h"
#include "core/rooms/names/RoomPathNames.h"
#include "core/rooms/writing/RoomFolderDeletion.h"
#include "core/units/ProgramConstants.h"
#include "core/units/ValueLimits.h"

#include <algorithm>
#include <utility>

namespace qv::orvela::core
{

RoomCatalog::RoomCatalog(std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IJsonSerializer> json)
    : directory(std::move(appData)),
      serializer(std::move(json))
{
}

std::vector<RoomListEntry> RoomCatalog::listRooms()
{
    std::vector<RoomListEntry> entries;
    for (const std::string& folder : directory->listRoomFolders())
        if (auto entry = readEntry(folder))
            entries.push_back(std::move(*entry));
    // Rooms that open come first, by name; std::string compares as unsigned bytes, which is the
    // order of the UTF-8 code points. Rooms that can't be opened follow, by name (mostly their
    // identifier); the identifier orders equal names.
    std::sort(entries.begin(), entries.end(),
              [](const RoomListEntry& a, const RoomListEntry& b)
              {
                  if (a.problem.empty() != b.problem.empty())
                      return a.problem.empty();
                  if (a.name != b.name)
                      return a.name < b.name;
                  return a.roomId < b.roomId;
              });
    return entries;
}

std::optional<RoomListEntry> RoomCatalog::readEntry(const std::string& roomId)
{
    // A room that a delete had already taken out of the list when the program was killed: its
    // delete is finished, and it never lists again.
    if (roomIdOfDeletingFolder(roomId))
    {
        finishRoomFolderDeletion(*directory, roomId);
        return std::nullopt;
    }
    // A link in place of a room folder leads to someone else's folder, which is never opened:
    // the room is shown as one that can't be opened. Its name is still read, only read, so that
    // the name stays taken: a room made meanwhile under it would otherwise be its twin once the
    // folder is copied in.
    if (directory->isLinkedRoomFolder(roomId))
    {
        if (!isValidRoomId(roomId))
            return std::nullopt;
        return RoomListEntry{roomId, readName(roomId).value_or(knownName(roomId)), kRoomFolderLinkedText};
    }
    // A room.json that is a folder, a pipe, a socket or a device is never read (a pipe would stop
    // the listing until something wrote to it); the room is one that can't be opened.
    if (directory->isSpecialFile(roomId, kRoomFileName))
    {
        if (!isValidRoomId(roomId))
            return std::nullopt;
        return RoomListEntry{roomId, knownName(roomId), kRoomFileNotAFileText};
    }
    // A folder without a room.json is no room (its creation never finished).
    const auto text = directory->readTextFile(roomId, kRoomFileName);
    if (!text)
        return std::nullopt;
    std::optional<JsonValue> tree;
    if (const std::string problem = findRoomFileProblem(*text, *serializer, tree); !problem.empty())
    {
        // Only a folder the program could have made is shown as a room it can't open.
        if (!isValidRoomId(roomId))
            return std::nullopt;
        return RoomListEntry{roomId, knownName(roomId), problem};
    }
    if (const std::string* name = asJsonString(findJsonMember(&*tree, "name")))
    {
        // The name is kept beside room.json as long as it can be read, so that it stays taken
        // when it can't: a room made meanwhile would be its twin once the file is mended.
        recordRoomName(*directory, roomId, *name);
        return RoomListEntry{roomId, makeRoomName(*name), {}};
    }
    return std::nullopt;
}

// The name of a room whose room.json can't be read now: the copy kept beside it, else its
// identifier.
std::string RoomCatalog::knownName(const std::string& roomId)
{
    return readRecordedRoomName(*directory, roomId).value_or(roomId);
}

std::optional<std::string> RoomCatalog::readName(const std::string& roomId)
{
    const auto text = directory->readTextFile(roomId, kRoomFileName);
    std::optional<JsonValue> tree;
    if (!text || !findRoomFileProblem(*text, *serializer, tree).empty())
        return std::nullopt;
    const std::string* name = asJsonString(findJsonMember(&*tree, "name"));
    if (name == nullptr || makeRoomName(*name).empty())
        return std::nullopt;
    return makeRoomName(*name);
}

std::string findRoomFileProblem(const std::string& text, IJsonSerializer& serializer, std::optional<JsonValue>& tree)
{
    if (text.size() > kMaxRoomFileBytes)
        return kRoomFileTooLargeText;
    tree = serializer.parse(text);
    if (!tree)
        return kRoomFileDamagedText;
    if (asJsonObject(&*tree) == nullptr)
        return kRoomFileNotARoomText;
    return {};
}

} // namespace qv::orvela::core
