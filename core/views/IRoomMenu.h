#pragma once

#include "core/rooms/loading/RoomListEntry.h"

#include <vector>

namespace qv::orvela::core
{

/** The header's room menu: "New Room", an "Open Room" sub-menu listing the stored rooms, "Edit
    Room" and "Delete Room". The commands themselves arrive through IComboBox. Message thread only. */
class IRoomMenu
{
public:
    /** Hears the menu opening and the rooms picked in it. Not owned by the menu. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The room button was clicked; the menu pops up right after this returns. */
        virtual void menuOpening() = 0;
        /** A room of the "Open Room" sub-menu was picked. */
        virtual void roomChosen(const RoomListEntry& entry) = 0;
    };

    virtual ~IRoomMenu() = default;

    /** Rebuilds the menu with one "Open Room" entry per room, named and ordered as given. */
    virtual void setRooms(const std::vector<RoomListEntry>& rooms) = 0;
    /** Adds a listener; null and a listener already present are ignored. */
    virtual void addListener(Listener* listener) = 0;
    /** Removes a listener; one that is not present is ignored. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core
