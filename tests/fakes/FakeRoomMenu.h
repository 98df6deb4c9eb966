#pragma once

#include "core/views/IRoomMenu.h"
#include "tests/fakes/ListenerSet.h"

#include <vector>

namespace qv::orvela::testing
{

/** The header's room menu: records the room lists it was given and lets the test open it and
    choose a room. Choosing reports only roomChosen; the command id travels through the header's
    combo box (see FakeComboBox::openAndPick). */
class FakeRoomMenu : public core::IRoomMenu
{
public:
    void setRooms(const std::vector<core::RoomListEntry>& newRooms) override
    {
        rooms = newRooms;
        ++setRoomsCount;
    }

    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    /** The user clicks the room button: every listener hears menuOpening. */
    void open()
    {
        listeners.notify([](Listener& l) { l.menuOpening(); });
    }

    /** The user picks this room in "Open Room". */
    void chooseRoom(const core::RoomListEntry& entry)
    {
        listeners.notify([&entry](Listener& l) { l.roomChosen(entry); });
    }

    /** The rooms listed now. */
    const std::vector<core::RoomListEntry>& getRooms() const { return rooms; }
    int getSetRoomsCount() const { return setRoomsCount; }
    std::size_t getListenerCount() const { return listeners.size(); }
    bool hasListener(const Listener* listener) const { return listeners.contains(listener); }

private:
    std::vector<core::RoomListEntry> rooms;
    int setRoomsCount = 0;
    ListenerSet<Listener> listeners;
};

} // namespace qv::orvela::testing
