#pragma once

namespace qv::orvela::core
{

/** What the room editor is doing: creating a new room or editing the open one. */
enum class RoomMode : int
{
    /** The room editor creates a new room (title "NEW ROOM"). */
    NewRoom = 0,
    /** The room editor edits the open room (title "ROOM SETTINGS"). */
    RoomSettings = 1
};

} // namespace qv::orvela::core
