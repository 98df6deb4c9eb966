#pragma once

#include "core/views/widgets/IEnableable.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{

/** The room menu's commands that work on the open room ("Edit Room" and "Delete Room") as one
    IEnableable: disabled, both are greyed out and can't be picked. The menu is filled anew each
    time it opens (RoomMenuAdapter::setRooms), so the state is kept on the room combo box, where
    the new items take it from (showOn). The combo box must outlive the adapter. Message thread
    only. */
class RoomCommandsAdapter : public core::IEnableable
{
public:
    /** Wraps the header's room combo box; changes nothing yet. */
    explicit RoomCommandsAdapter(juce::ComboBox& roomComboBox);

    void setEnabled(bool enabled) override;

    /** Greys out the two commands of the combo box's menu, or not, as the last setEnabled said
        (enabled when it never did). */
    static void showOn(juce::ComboBox& roomComboBox);

private:
    juce::ComboBox* comboBox;
};

} // namespace qv::orvela
