#pragma once

#include "core/ports/IAppDataDirectory.h"

#include <string>

namespace qv::orvela::core
{

/** How deleteRoomFolderWhole ended. */
enum class RoomDeletion
{
    /** Nothing of the room is left under its identifier (also when there was nothing). */
    Deleted,
    /** A folder of the room can't be written to, so its files can't be removed: nothing was
        removed, and the room is whole. */
    FilesLocked,
    /** The rooms folder does not let the room's folder go: nothing was removed, and the room is
        whole. */
    FolderLocked
};

/** Deletes a room's folder whole or not at all, in an order that leaves, wherever the program is
    killed or the power fails, either the whole room or no room that lists:
    1. asks whether everything of the room's own can be removed (canDeleteRoomFolder); when not,
       nothing happens;
    2. renames the folder in one step to its deleting name (makeDeletingFolderName), a hidden
       name that no listing takes for a room; a failed rename leaves the room as it was;
    3. deletes the room's files under that name (finishRoomFolderDeletion).
    A kill after step 2 leaves the hidden folder, which the next listing of the rooms deletes
    (RoomCatalog). A room's folder that is already gone counts as deleted. Message thread. */
RoomDeletion deleteRoomFolderWhole(IAppDataDirectory& directory, const std::string& roomId);

/** Finishes the delete of a folder under a deleting name: deletes the room's own files in it and
    the folder with them. Files of the user's that it also held (the room's own files are only
    those of the program's names) go back under the room's identifier, as a folder that is no
    room, when nothing else is there. A file that can't be removed now stays for a later try; the
    folder is never listed as a room meanwhile. Anything but a deleting name is left alone. */
void finishRoomFolderDeletion(IAppDataDirectory& directory, const std::string& deletingFolderName);

} // namespace qv::orvela::core
