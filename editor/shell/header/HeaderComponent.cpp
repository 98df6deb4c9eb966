#include "editor/shell/header/HeaderComponent.h"

#include "core/model/RoomModel.h"
#include "core/rooms/loading/IRoomCatalog.h"
#include "core/rooms/loading/IRoomLoader.h"
#include "core/rooms/writing/IRoomSaver.h"
#include "core/units/ProgramConstants.h"
#include "editor/panels/AudioTrimmerAdapter.h"
#include "editor/shell/EditorPalette.h"
#include "editor/shell/adapters/ButtonAdapter.h"
#include "editor/shell/adapters/DisabledReasonAdapter.h"
#include "editor/shell/adapters/StatusLineAdapter.h"
#include "editor/shell/header/RoomCommandsAdapter.h"
#include "editor/shell/header/RoomMenuAdapter.h"
#include "editor/shell/manual/ManualAdapter.h"
#include "logic/factory/Factory.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/JsonSerializerAdapter.h"
#include "uicore/theme/EmbeddedTypeface.h"
#include "uicore/widgets/PopupFocusReturn.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace qv::orvela
{
namespace
{
/** The room menu's popup: the editor's panel and text colours, the item under the mouse in the
    selection blue (other popups of the editor highlight more quietly), the embedded font. */
class RoomMenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    RoomMenuLookAndFeel()
    {
        setColour(juce::PopupMenu::backgroundColourId, EditorPalette::panel);
        setColour(juce::PopupMenu::textColourId, EditorPalette::text);
        setColour(juce::PopupMenu::highlightedBackgroundColourId, EditorPalette::selection);
        setColour(juce::PopupMenu::highlightedTextColourId, EditorPalette::text);
    }

    juce::Font getPopupMenuFont() override { return uicore::getEmbeddedTypeface(); }

    // Clicked with the mouse, the menu takes the window's focus: it goes back as the menu closes,
    // so that the first click into the room editor's name field that the menu opens takes it.
    void preparePopupMenuWindow(juce::Component& menuWindow) override
    {
        uicore::returnFocusWhenPopupCloses(menuWindow);
    }
};

constexpr int margin = 12;
constexpr int edgeInset = 3;
constexpr int helpToRoomGap = 7;
constexpr int roomToStatusGap = 10;
constexpr int editToObserveGap = 7;
constexpr int observeToStatusGap = 10;
} // namespace

HeaderComponent::HeaderComponent(std::unique_ptr<core::ITooltipSource> tooltipSource, core::RoomModel& room,
                                 core::IValue<core::ViewMode>& viewMode, core::IValue<bool>& roomInUse,
                                 core::IValue<bool>& roomSaveFailing, std::unique_ptr<core::INotice> roomSwitchNotice,
                                 std::unique_ptr<core::INotice> manualNotice, core::IClipLoader* clipLoader)
    : roomMenuLookAndFeel(std::make_unique<RoomMenuLookAndFeel>()),
      statusLabel("headerStatus"),
      clipLoader(clipLoader)
{
    setUpWidgets();
    createPresenters(std::move(tooltipSource), room, viewMode, roomInUse, roomSaveFailing, std::move(roomSwitchNotice),
                     std::move(manualNotice));
}

HeaderComponent::~HeaderComponent()
{
    roomComboBox.setLookAndFeel(nullptr);
    presenters.clear();
}

void HeaderComponent::setUpWidgets()
{
    roomComboBox.setLookAndFeel(roomMenuLookAndFeel.get());
    // The listeners have heard the pick when this runs. Clearing the selection makes the next
    // pick a change again, so picking the same room or command twice acts twice.
    roomComboBox.onChange = [this] { roomComboBox.setSelectedId(0, juce::dontSendNotification); };

    // Only the view-mode presenters toggle these, so the buttons always show the model's mode.
    editButton.setClickingTogglesState(false);
    observeButton.setClickingTogglesState(false);

    // A click here must not leave the host's keys (Return) with a header button in the plug-in.
    for (auto* button : std::initializer_list<juce::Button*>{&editButton, &observeButton, &roomButton, &helpButton})
        button->setWantsKeyboardFocus(false);

    editButton.setTooltip("Edit view: build, mix and render the gestures of this room.");
    observeButton.setTooltip("Observe view: watch the gestures move through the room in 3D.");
    roomButton.setTooltip("Room menu: create, open, edit or delete a room.");
    helpButton.setTooltip("Manual: open the Orvela user manual in your browser. - " +
                          juce::String(core::getVersionText()));

    statusLabel.setJustificationType(juce::Justification::centredLeft);
    statusLabel.setColour(juce::Label::textColourId, EditorPalette::text);

    addAndMakeVisible(editButton);
    addAndMakeVisible(observeButton);
    addAndMakeVisible(statusLabel);
    addAndMakeVisible(roomButton);
    addAndMakeVisible(helpButton);
    addChildComponent(roomComboBox);
}

void HeaderComponent::createPresenters(std::unique_ptr<core::ITooltipSource> tooltipSource, core::RoomModel& room,
                                       core::IValue<core::ViewMode>& viewMode, core::IValue<bool>& roomInUse,
                                       core::IValue<bool>& roomSaveFailing,
                                       std::unique_ptr<core::INotice> roomSwitchNotice,
                                       std::unique_ptr<core::INotice> manualNotice)
{
    core::Factory factory;
    presenters.push_back(factory.createViewModeButtonPresenter(std::make_unique<ButtonAdapter>(editButton), viewMode,
                                                               core::ViewMode::Edit));
    presenters.push_back(factory.createViewModeButtonPresenter(std::make_unique<ButtonAdapter>(observeButton), viewMode,
                                                               core::ViewMode::Observe));
    presenters.push_back(factory.createStatusLabelPresenter(
        std::make_unique<StatusLineAdapter>(statusLabel), std::move(tooltipSource), viewMode, room.getName(),
        room.getWidth(), room.getHeight(), room.getDepth(), roomSaveFailing));
    presenters.push_back(factory.createManualButtonPresenter(
        std::make_unique<ButtonAdapter>(helpButton), std::make_unique<ManualAdapter>(), std::move(manualNotice)));

    auto saver = factory.createRoomSaver(std::make_unique<AppDataDirectoryAdapter>(), room);
    auto loader =
        factory.createRoomLoader(std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<AudioDecoderAdapter>(),
                                 makeAudioTrimmerAdapter(), room, roomInUse, clipLoader);
    auto catalog = factory.createRoomCatalog(std::make_unique<AppDataDirectoryAdapter>(),
                                             std::make_unique<JsonSerializerAdapter>());
    presenters.push_back(factory.createRoomListPresenter(std::make_unique<RoomMenuAdapter>(roomButton, roomComboBox),
                                                         std::move(catalog), std::move(loader), std::move(saver),
                                                         std::make_unique<AppDataDirectoryAdapter>(),
                                                         std::move(roomSwitchNotice), room.getRoomId(), roomInUse));
    presenters.push_back(factory.createRoomCommandsEnablePresenter(std::make_unique<RoomCommandsAdapter>(roomComboBox),
                                                                   std::make_unique<DisabledReasonAdapter>(roomButton),
                                                                   room.getRoomId()));
}

void HeaderComponent::resized()
{
    // Space goes first to the right (Help, gap, Room, gap), then to the left (Edit, gap,
    // Observe, gap); the status line takes what is left, so it is the first to shrink.
    int inner = std::max(getWidth() - 2 * margin, 0);
    const int b = std::max(getHeight() - 2 * edgeInset, 0);

    const int help = std::min(inner, b);
    inner -= help;
    helpButton.setBounds(margin + inner, edgeInset, help, b);

    inner -= std::min(inner, helpToRoomGap);
    const int roomSize = std::min(inner, b);
    inner -= roomSize;
    roomButton.setBounds(margin + inner, edgeInset, roomSize, b);
    roomComboBox.setBounds(roomButton.getBounds());

    inner -= std::min(inner, roomToStatusGap);
    const int edit = std::min(inner, b);
    editButton.setBounds(margin, edgeInset, edit, b);

    const int gap1 = std::min(inner - edit, editToObserveGap);
    const int rest = inner - edit - gap1;
    const int observe = std::min(rest, b);
    observeButton.setBounds(margin + edit + gap1, edgeInset, observe, b);

    const int gap2 = std::min(rest - observe, observeToStatusGap);
    statusLabel.setBounds(margin + edit + gap1 + observe + gap2, edgeInset, rest - observe - gap2, b);
}

void HeaderComponent::paint(juce::Graphics& g)
{
    g.fillAll(EditorPalette::headerStrip);
}

} // namespace qv::orvela
