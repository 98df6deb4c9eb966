#pragma once

#include "core/factory/IPresenter.h"
#include "core/rooms/loading/IClipLoader.h"
#include "core/values/IValue.h"
#include "core/values/ViewMode.h"
#include "core/views/widgets/INotice.h"
#include "core/views/widgets/ITooltipSource.h"
#include "uicore/buttons/EditButton.h"
#include "uicore/buttons/EyeButton.h"
#include "uicore/buttons/HelpButton.h"
#include "uicore/buttons/RoomButton.h"
#include "uicore/widgets/NameFittingLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace qv::orvela
{
namespace core
{
class RoomModel;
}

/** The bar across the top of the editor: Edit and Observe view buttons on the left, the status
    line, then the Room and Help buttons on the right. The Room button pops up the room menu of
    the hidden roomComboBox (see RoomMenuAdapter). The header builds and owns the presenters of
    its widgets and holds no model state; it lives as long as the editor. Message thread only. */
class HeaderComponent : public juce::Component
{
public:
    /** Builds the widgets and their presenters.
        tooltipSource: the editor-wide tooltip source; the status line reads it out.
        room, viewMode: the processor's room and view mode, which must outlive the header.
        roomInUse: the processor's flag that another instance holds the open room, which is then
        never written when another room is opened from the menu; must outlive the header.
        roomSaveFailing: the processor's flag that the room's changes can't be written, which the
        status line then tells; must outlive the header.
        roomSwitchNotice: tells the user when the open room could not be saved before switching
        rooms (the switch is then dropped); it needs a surface larger than the header.
        manualNotice: tells the user when Help could not show the manual, and where its page is. */
    HeaderComponent(std::unique_ptr<core::ITooltipSource> tooltipSource, core::RoomModel& room,
                    core::IValue<core::ViewMode>& viewMode, core::IValue<bool>& roomInUse,
                    core::IValue<bool>& roomSaveFailing, std::unique_ptr<core::INotice> roomSwitchNotice,
                    std::unique_ptr<core::INotice> manualNotice, core::IClipLoader* clipLoader = nullptr);
    /** Destroys the presenters while the widgets and values they use still exist. */
    ~HeaderComponent() override;

    HeaderComponent(const HeaderComponent&) = delete;
    HeaderComponent& operator=(const HeaderComponent&) = delete;

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    // Created first and destroyed last: the combo box and its popups draw with it.
    std::unique_ptr<juce::LookAndFeel> roomMenuLookAndFeel;
    uicore::EditButton editButton;
    uicore::EyeButton observeButton;
    uicore::RoomButton roomButton;
    uicore::HelpButton helpButton;

public:
    /** Never visible: it lies under the Room button and supplies the room menu and its picks,
        which the editor also hands to the room editor (makeRoomComboBoxAdapter). */
    juce::ComboBox roomComboBox;

private:
    // Shortens a long room name, never the room's size after it.
    uicore::NameFittingLabel statusLabel;
    // The instance's clip loader, which the room menu's loader reads through (null: at once).
    core::IClipLoader* clipLoader;
    std::vector<std::unique_ptr<core::IPresenter>> presenters;

    void setUpWidgets();
    void createPresenters(std::unique_ptr<core::ITooltipSource> tooltipSource, core::RoomModel& room,
                          core::IValue<core::ViewMode>& viewMode, core::IValue<bool>& roomInUse,
                          core::IValue<bool>& roomSaveFailing, std::unique_ptr<core::INotice> roomSwitchNotice,
                          std::unique_ptr<core::INotice> manualNotice);
};

} // namespace qv::orvela
