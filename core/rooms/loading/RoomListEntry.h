#pragma once

#include <string>
#include <utility>

namespace qv::orvela::core
{

/** One room on disk as the room menu lists it. */
struct RoomListEntry
{
    /** An entry without identifier or name. */
    RoomListEntry() = default;
    /** A room with its identifier, its name and, for one that can't be opened, the reason. */
    RoomListEntry(std::string id, std::string roomName, std::string whyNotOpened = {})
        : roomId(std::move(id)),
          name(std::move(roomName)),
          problem(std::move(whyNotOpened))
    {
    }

    /** The room's identifier: the name of its folder. */
    std::string roomId;
    /** The room's name as stored in its room.json; the identifier for a room that can't be opened
        and whose room.json gives no name. */
    std::string name;
    /** Why the room can't be opened (its room.json is damaged, its folder is a link), as the
        notice tells the user; empty for a room that can. */
    std::string problem;

    /** True when identifier, name and problem are equal byte for byte. */
    friend bool operator==(const RoomListEntry& a, const RoomListEntry& b)
    {
        return a.roomId == b.roomId && a.name == b.name && a.problem == b.problem;
    }
};

} // namespace qv::orvela::core
