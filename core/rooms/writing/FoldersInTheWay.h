#pragma once

#include "core/ports/IAppDataDirectory.h"
#include "core/ports/RoomTreeFolder.h"

#include <string>
#include <vector>

namespace qv::orvela::core
{

// Which folders keep a change of a room from being written, and how the notices that tell the
// user name them. Every notice about a folder that can't be written asks here, so that each names
// the folder the user must mend and none a folder that is fine.

/** The folders of needed, in the order given, that this user can't write now
    (IAppDataDirectory::canWriteFolder, for roomId). Empty when none is in the way: a write that
    failed all the same failed for another reason, most often a full disk. Changes nothing. */
std::vector<RoomTreeFolder> findFoldersInTheWay(IAppDataDirectory& directory, const std::string& roomId,
                                                const std::vector<RoomTreeFolder>& needed);

/** The folders as a notice names them, in the order given: "the rooms folder", "the room's
    folder", "the room's "samples" folder" and so on, two joined with "and", more with commas and
    a last "and". Empty for none. */
std::string nameFolders(const std::vector<RoomTreeFolder>& folders);

/** "Make that folder writable" for one folder, "Make those folders writable" for more. */
std::string makeWritableAdvice(const std::vector<RoomTreeFolder>& folders);

} // namespace qv::orvela::core
