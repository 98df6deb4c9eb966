#pragma once

#include "core/rooms/loading/RoomListEntry.h"

#include <vector>

namespace qv::orvela::core
{

/** The rooms stored on disk, read afresh at every call. Message thread only. */
class IRoomCatalog
{
public:
    virtual ~IRoomCatalog() = default;

    /** Every folder whose room.json holds a text "name", sorted by the names' bytes, then every
        room folder whose room.json is damaged, with its problem set; other folders are left out. */
    virtual std::vector<RoomListEntry> listRooms() = 0;
};

} // namespace qv::orvela::core
