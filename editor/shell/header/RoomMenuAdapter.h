#pragma once

#include "core/rooms/loading/RoomListEntry.h"
#include "core/views/IRoomMenu.h"
#include "editor/shell/adapters/ComboBoxAdapter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <set>
#include <vector>

namespace qv::orvela
{
class HeaderComponent;

/** The room menu on the header's Room button and its hidden combo box: a click on the button
    announces the menu and pops up the combo box's menu, which this adapter fills with "New Room"
    (id 1), an "Open Room" sub-menu of the stored rooms (ids 100 upwards), "Edit Room" (id 3) and
    "Delete Room" (id 4). Only picks of a stored room are reported here; the commands reach the
    room editor through ComboBoxAdapters on the same combo box (makeRoomComboBoxAdapter).
    Message thread only. */
class RoomMenuAdapter : public core::IRoomMenu, public juce::Button::Listener, public juce::ComboBox::Listener
{
public:
    /** Id of the first room of "Open Room"; room i of the last list has id firstRoomId + i. */
    static constexpr int firstRoomId = 100;
    /** Ids of the commands that work on the open room. */
    static constexpr int editRoomId = 3;
    static constexpr int deleteRoomId = 4;

    /** Registers on both widgets, which must outlive the adapter. */
    RoomMenuAdapter(juce::Button& roomButton, juce::ComboBox& comboBox);
    /** Unregisters from both widgets. */
    ~RoomMenuAdapter() override;

    RoomMenuAdapter(const RoomMenuAdapter&) = delete;
    RoomMenuAdapter& operator=(const RoomMenuAdapter&) = delete;

    /** Rebuilds the whole menu, keeping a copy of rooms to resolve later picks, with Edit Room and
        Delete Room greyed out as RoomCommandsAdapter last set them; never notifies. */
    void setRooms(const std::vector<core::RoomListEntry>& rooms) override;
    void addListener(core::IRoomMenu::Listener* listener) override;
    void removeListener(core::IRoomMenu::Listener* listener) override;

    /** The Room button was clicked: tells the listeners the menu opens, then pops it up. */
    void buttonClicked(juce::Button* button) override;
    /** The combo box reports a pick: a stored room of the last list goes to the listeners; the
        commands, no selection and ids beyond the list are left to others. */
    void comboBoxChanged(juce::ComboBox* comboBox) override;

private:
    template <typename Call>
    void notifyListeners(Call&& call);

    juce::Button* roomButton;
    juce::ComboBox* comboBox;
    std::vector<core::RoomListEntry> rooms;
    std::set<core::IRoomMenu::Listener*> listeners;
};

/** A new ComboBoxAdapter on the header's room combo box: how the room editor hears "New Room",
    "Edit Room" and "Delete Room". The header must outlive it. */
std::unique_ptr<ComboBoxAdapter> makeRoomComboBoxAdapter(HeaderComponent& header);

} // namespace qv::orvela
