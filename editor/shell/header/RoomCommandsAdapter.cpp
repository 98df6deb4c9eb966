/*
 * Keeps one enabled flag among the combo box's own properties and copies it onto the Edit Room and
 * Delete Room items.
 */
#include "editor/shell/header/RoomCommandsAdapter.h"

#include "editor/shell/header/RoomMenuAdapter.h"

namespace qv::orvela
{
namespace
{
const juce::Identifier enabledProperty{"orvelaRoomCommandsEnabled"};
} // namespace

RoomCommandsAdapter::RoomCommandsAdapter(juce::ComboBox& roomComboBox) : comboBox(&roomComboBox) {}

void RoomCommandsAdapter::setEnabled(bool enabled)
{
    comboBox->getProperties().set(enabledProperty, enabled);
    // Updates the items present now; setRooms calls showOn itself after adding them again.
    showOn(*comboBox);
}

void RoomCommandsAdapter::showOn(juce::ComboBox& roomComboBox)
{
    const bool enabled = roomComboBox.getProperties().getWithDefault(enabledProperty, true);
    roomComboBox.setItemEnabled(RoomMenuAdapter::editRoomId, enabled);
    roomComboBox.setItemEnabled(RoomMenuAdapter::deleteRoomId, enabled);
}

} // namespace qv::orvela
