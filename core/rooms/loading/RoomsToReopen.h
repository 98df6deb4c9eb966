#pragma once

#include "core/rooms/loading/IRoomCatalog.h"
#include "core/rooms/loading/IRoomLoader.h"

#include <memory>
#include <optional>
#include <string>

namespace qv::orvela::core
{

/** Where an editor that finds no room open, and a session that names none, looks for a room
    before it makes a new one: the standalone program keeps to the user's rooms (its last room,
    else the first that opens), while each plug-in instance gets a room of its own. */
struct RoomsToReopen
{
    /** The rooms on disk; those that open are tried in its order. */
    std::unique_ptr<IRoomCatalog> catalog;
    /** Opens a room into the open-room model. */
    std::unique_ptr<IRoomLoader> loader;
    /** The room tried first (the last one the program had open), when there is one. */
    std::optional<std::string> lastRoomId;
};

} // namespace qv::orvela::core
