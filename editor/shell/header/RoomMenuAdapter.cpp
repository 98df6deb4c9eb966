#include "editor/shell/header/RoomMenuAdapter.h"

#include "core/units/ProgramConstants.h"
#include "editor/shell/header/HeaderComponent.h"
#include "editor/shell/header/RoomCommandsAdapter.h"

namespace qv::orvela
{
namespace
{
constexpr int newRoomId = 1;

juce::String toJuceString(const std::string& text)
{
    return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}
} // namespace

RoomMenuAdapter::RoomMenuAdapter(juce::Button& button, juce::ComboBox& box) : roomButton(&button), comboBox(&box)
{
    roomButton->addListener(this);
    comboBox->addListener(this);
}

RoomMenuAdapter::~RoomMenuAdapter()
{
    comboBox->removeListener(this);
    roomButton->removeListener(this);
}

void RoomMenuAdapter::setRooms(const std::vector<core::RoomListEntry>& newRooms)
{
    rooms = newRooms;
    comboBox->clear(juce::dontSendNotification);
    comboBox->addItem("New Room", newRoomId);

    juce::PopupMenu openRoom;
    for (std::size_t i = 0; i < rooms.size(); ++i)
        // A room that can't be opened stays in the list, marked; choosing it tells why.
        openRoom.addItem(
            firstRoomId + static_cast<int>(i),
            toJuceString(rooms[i].problem.empty() ? rooms[i].name : rooms[i].name + core::kRoomCannotOpenMark), true,
            false);
    // The framework greys out a sub-menu item whose sub-menu is empty: no stored room, nothing to open.
    comboBox->getRootMenu()->addSubMenu("Open Room", openRoom);

    comboBox->addItem("Edit Room", editRoomId);
    comboBox->addItem("Delete Room", deleteRoomId);
    RoomCommandsAdapter::showOn(*comboBox);
}

void RoomMenuAdapter::addListener(core::IRoomMenu::Listener* listener)
{
    if (listener != nullptr)
        listeners.insert(listener);
}

void RoomMenuAdapter::removeListener(core::IRoomMenu::Listener* listener)
{
    listeners.erase(listener);
}

void RoomMenuAdapter::buttonClicked(juce::Button*)
{
    // The listeners refill the menu first, so it always lists the rooms stored right now.
    notifyListeners([](core::IRoomMenu::Listener& l) { l.menuOpening(); });
    comboBox->showPopup();
}

void RoomMenuAdapter::comboBoxChanged(juce::ComboBox*)
{
    const int id = comboBox->getSelectedId();
    if (id < firstRoomId)
        return;
    const auto index = static_cast<std::size_t>(id - firstRoomId);
    if (index >= rooms.size())
        return;
    // A copy: a listener may refill the menu (and so the list) while the others still need it.
    const core::RoomListEntry chosen = rooms[index];
    notifyListeners([&chosen](core::IRoomMenu::Listener& l) { l.roomChosen(chosen); });
}

template <typename Call>
void RoomMenuAdapter::notifyListeners(Call&& call)
{
    // Over a copy, skipping any listener removed meanwhile, so a callback may unregister safely.
    const auto snapshot = listeners;
    for (auto* listener : snapshot)
        if (listeners.count(listener) != 0)
            call(*listener);
}

std::unique_ptr<ComboBoxAdapter> makeRoomComboBoxAdapter(HeaderComponent& header)
{
    return std::make_unique<ComboBoxAdapter>(header.roomComboBox);
}

} // namespace qv::orvela
