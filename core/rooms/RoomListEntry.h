#pragma once

#include <string>

namespace qv::orvela::core
{

/** One room on disk as the room menu lists it. */
struct RoomListEntry
{
    /** The room's identifier: the name of its folder. */
    std::string roomId;
    /** The room's name as stored in its room.json. */
    std::string name;

    /** True when identifier and name are equal byte for byte. */
    friend bool operator==(const RoomListEntry& a, const RoomListEntry& b)
    {
        return a.roomId == b.roomId && a.name == b.name;
    }
};

} // namespace qv::orvela::core
