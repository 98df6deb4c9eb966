#pragma once

#include "core/ports/RoomTreeFolder.h"
#include "core/rooms/writing/FoldersInTheWay.h"

#include <string>
#include <vector>

namespace qv::orvela::core
{

// What the room presenters tell the user when a room file cannot be written: the step that
// needed the file (switching rooms, creating or changing a room) has not happened.

/** Title of the notice shown when a room could not be written. */
inline const std::string kRoomNotSavedTitle = "ROOM NOT SAVED";

/** Message of that notice (the button reads "OK"), naming the folders that kept the room from
    being written (findFoldersInTheWay); with none in the way, the disk is most likely full. */
inline std::string makeRoomNotSavedText(const std::vector<RoomTreeFolder>& inTheWay)
{
    if (inTheWay.empty())
        return "The room could not be written to disk.\n"
               "Please check that the disk has free space, then try again.";
    return "The room could not be written to disk: " + nameFolders(inTheWay) + " can't be written to.\n" +
           makeWritableAdvice(inTheWay) + ", then try again.";
}

} // namespace qv::orvela::core
