#include "core/rooms/writing/RoomFolderDeletion.h"

#include "core/rooms/names/RoomPathNames.h"

#include <algorithm>

namespace qv::orvela::core
{
namespace
{

bool isListed(IAppDataDirectory& directory, const std::string& folderName)
{
    const auto folders = directory.listRoomFolders();
    return std::find(folders.begin(), folders.end(), folderName) != folders.end();
}

} // namespace

RoomDeletion deleteRoomFolderWhole(IAppDataDirectory& directory, const std::string& roomId)
{
    if (!directory.canDeleteRoomFolder(roomId))
        return RoomDeletion::FilesLocked;
    const std::string deleting = makeDeletingFolderName(roomId);
    // What an earlier delete of a room of this identifier left (a copy of the room was put back
    // since) goes first, or it would take the name the room's folder moves to.
    if (isListed(directory, deleting))
        finishRoomFolderDeletion(directory, deleting);
    if (!directory.renameRoomFolder(roomId, deleting))
    {
        // Nothing moved. A folder that is no longer there (deleted by something else while the
        // room was open) leaves at most a link in its place to remove; anything else keeps the
        // room whole.
        if (!isListed(directory, roomId) && directory.deleteRoomFolder(roomId))
            return RoomDeletion::Deleted;
        return RoomDeletion::FolderLocked;
    }
    // From here on the room no longer lists: whatever happens, it is deleted for the user, and
    // what could not be removed now goes at the next listing.
    finishRoomFolderDeletion(directory, deleting);
    return RoomDeletion::Deleted;
}

void finishRoomFolderDeletion(IAppDataDirectory& directory, const std::string& deletingFolderName)
{
    const auto roomId = roomIdOfDeletingFolder(deletingFolderName);
    if (!roomId)
        return;
    // Only once nothing of the room's own is left may the folder take the room's name again:
    // it then holds nothing that could make it a room. A folder that went with its files is
    // not there to move.
    if (directory.deleteRoomFolder(deletingFolderName))
        directory.renameRoomFolder(deletingFolderName, *roomId);
}

} // namespace qv::orvela::core
