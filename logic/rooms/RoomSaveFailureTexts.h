#pragma once

#include <string>

namespace qv::orvela::core
{

// What the room presenters tell the user when a room file cannot be written: the step that
// needed the file (switching rooms, creating or changing a room) has not happened.

/** Title of the notice shown when a room could not be written. */
inline const std::string kRoomNotSavedTitle = "ROOM NOT SAVED";

/** Message of that notice; the button reads "OK". */
inline const std::string kRoomNotSavedText =
    "The room could not be written to disk.\n"
    "Please check that the disk has free space and that the rooms folder can be written to, then try again.";

} // namespace qv::orvela::core
