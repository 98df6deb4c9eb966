/*
 * Builds the room editor: widgets for a room's name, size and acoustics next to a preview, and the
 * presenters that connect them to the room model and the disk. The constructor sets up the widgets
 * first and then gives each presenter its own adapters over them, so several presenters can work
 * on one slider. The seven sliders share one index, 0 to 2 for the size and 3 to 6 for the
 * acoustics, in the order of the tables in the two section methods. Whether the preview shows is
 * decided in one method from three separate conditions.
 */
#include "editor/panels/room/RoomComponent.h"

#include "core/model/RoomModel.h"
#include "core/rooms/loading/IRoomCatalog.h"
#include "core/rooms/loading/IRoomLoader.h"
#include "core/rooms/names/IRoomNameRegistry.h"
#include "core/rooms/presets/RoomPresetNames.h"
#include "core/rooms/presets/RoomSizePresetCatalog.h"
#include "core/rooms/presets/WallMaterialCatalog.h"
#include "core/units/ValueLimits.h"
#include "editor/panels/AudioTrimmerAdapter.h"
#include "editor/panels/names/NameInputFilter.h"
#include "editor/panels/room/RoomEditorLayout.h"
#include "editor/shell/EditorPalette.h"
#include "editor/shell/EditorTheme.h"
#include "editor/shell/adapters/ButtonAdapter.h"
#include "editor/shell/adapters/EnableableAdapter.h"
#include "editor/shell/adapters/LabelAdapter.h"
#include "editor/shell/adapters/SliderAdapter.h"
#include "editor/shell/adapters/TextEditorAdapter.h"
#include "editor/shell/overlays/ConfirmationAdapter.h"
#include "editor/shell/status/TooltipSourceAdapter.h"
#include "editor/views/observe/RoomVisualAdapter.h"
#include "logic/factory/Factory.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/JsonSerializerAdapter.h"
#include "uicore/theme/EmbeddedTypeface.h"

#include <utility>

namespace qv::orvela
{
// One row of the slider tables. The id is a stem: "rt60" names both "rt60Label" and "rt60Slider".
// The decimals affect only how the value is displayed.
struct RoomComponent::SliderSetup
{
    const char* text;
    const char* tooltip;
    const char* id;
    double minimum, maximum, initial;
    int decimals;
    const char* suffix;
};

namespace
{
const juce::Colour placeholderText{0xFF525C68};

// The size sliders share range, start value and unit; the range is the room file reader's too.
constexpr double minSizeMetres = core::kRoomSizeMetres.lowest;
constexpr double maxSizeMetres = core::kRoomSizeMetres.highest;
constexpr double initialSizeMetres = 12.0;

constexpr int sliderTextBoxWidth = 60;
constexpr int sliderTextBoxHeight = 22;

/** The preview takes its builders from a factory only while it is being built; a temporary
    lives exactly that long. */
core::IFactory& lend(core::Factory&& factory)
{
    // A named rvalue reference is an lvalue, so it can be returned as a plain reference, which a
    // temporary could not bind to directly. The result must not be kept beyond the expression that
    // calls this.
    return factory;
}

juce::String toJuceString(const std::string& text)
{
    // Names may hold characters beyond ASCII, so the bytes are decoded explicitly as UTF-8.
    return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}

/** Fills a preset box: the named entries with id = index + 1, then "Custom", which the box
    shows when the sliders match no entry but which cannot be picked. */
template <typename NameOf>
void fillPresetBox(juce::ComboBox& box, int customIndex, NameOf nameOf)
{
    // The loop includes customIndex, so nameOf must also answer for "Custom". Ids start at 1
    // because a ComboBox uses 0 for "nothing selected": a customIndex of 5 gives ids 1 to 6, with
    // 6 disabled.
    for (int index = 0; index <= customIndex; ++index)
        box.addItem(toJuceString(nameOf(index)), index + 1);
    box.setItemEnabled(customIndex + 1, false);
}
} // namespace

RoomComponent::RoomComponent(std::unique_ptr<ComboBoxAdapter> roomMenuForShow,
                             std::unique_ptr<ComboBoxAdapter> roomMenuForDelete,
                             std::unique_ptr<core::INotice> deleteRefusal, core::RoomModel& room,
                             core::IValue<core::RoomMode>& roomMode, core::IValue<bool>& roomInUse,
                             core::IValue<std::string>& sessionRoomProblem, AtomicFileWriter::FaultHook faults,
                             core::IClipLoader* loader)
    // The status line reads the close button's tooltip also while it waits for a room to exist.
    : header(std::make_unique<TooltipSourceAdapter>(*this), juce::String(),
             "Close without saving. Unavailable until a room exists."),
      preview(lend(core::Factory())),
      diskFaults(std::move(faults)),
      clipLoader(loader)
{
    // The presenters come after the widgets, so that they meet sliders with their real ranges and
    // preset boxes with their entries. They also need diskFaults and clipLoader, which the
    // initialisers above have already stored.
    setUpWidgets();
    createPresenters(std::move(roomMenuForShow), std::move(roomMenuForDelete), std::move(deleteRefusal), room, roomMode,
                     roomInUse);
    createCancelPresenters(room, sessionRoomProblem);
}

RoomComponent::~RoomComponent()
{
    // First created first, while every widget, adapter target and the confirmation still exist.
    for (auto& presenter : presenters)
        presenter.reset();
    // The loop has already destroyed the presenters in a known order, which clear() alone does not
    // promise; only null pointers are left to drop.
    presenters.clear();
}

void RoomComponent::setUpWidgets()
{
    setUpHeaderAndPreview();
    setUpNameEditor();
    setUpDimensionSection();
    setUpMaterialSection();
    // This comes last because a child added later lies above the earlier ones, and the
    // confirmation has to cover the whole editor.
    setUpButtonsAndConfirmation();
}

void RoomComponent::setUpHeaderAndPreview()
{
    header.titleLabel.setTooltip("A room holds its own gestures and its own size; only one is open at a time.");
    // onClose is looked up at the moment of the click, so the owner may set or replace it after
    // construction. While it is empty, a click does nothing.
    header.onClose = [this]
    {
        if (onClose)
            onClose();
    };
    addAndMakeVisible(header);

    preview.setComponentID("roomPreview");
    preview.setTooltip("The room as the listener stands in it. Drag to orbit, scroll to zoom.");
    addAndMakeVisible(preview);
}

void RoomComponent::setUpNameEditor()
{
    nameEditor.setComponentID("roomName");
    nameEditor.setMultiLine(false);
    // The editor takes ownership of the filter, as the true says. Without a limit the filter only
    // replaces control characters; an overlong name is not cut while typing, and the hint below
    // the field is there for the name length presenter to write to.
    nameEditor.setInputFilter(new NameInputFilter(), true);
    nameEditor.setFont(uicore::getEmbeddedTypeface());
    nameEditor.setJustification(juce::Justification::centredLeft);
    nameEditor.setTextToShowWhenEmpty("Room name", placeholderText);
    nameEditor.setTooltip("Name this room is listed and saved under.");
    addAndMakeVisible(nameEditor);

    nameHint.setComponentID("roomNameHint");
    nameHint.setFont(uicore::getEmbeddedTypeface().withHeight(12.0f));
    nameHint.setColour(juce::Label::textColourId, EditorPalette::warning);
    nameHint.setJustificationType(juce::Justification::centredLeft);
    nameHint.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(nameHint);
}

void RoomComponent::setUpDimensionSection()
{
    dimensionTitle.setComponentID("dimensionTitle");
    dimensionTitle.setText("DIMENSION", juce::dontSendNotification);
    dimensionTitle.setTooltip("The preset dropdown and the three sliders below set this room's size.");
    styleSectionTitle(dimensionTitle);
    addAndMakeVisible(dimensionTitle);

    setUpRowLabel(sizePresetLabel, "Preset", "Room size preset: sets the three size sliders to a typical space.",
                  "sizePresetLabel");
    sizePresetBox.setComponentID("sizePreset");
    sizePresetBox.setTooltip(
        "Room size preset: sets the three size sliders to a typical space. Any manual tweak "
        "switches it to Custom.");
    fillPresetBox(sizePresetBox, core::RoomSizePresetCatalog::customPreset, core::getRoomPresetName);
    addAndMakeVisible(sizePresetBox);

    // The order here is a contract: width, height and depth become slider indices 0, 1 and 2,
    // which the presenters are given by position. The table needs an entry for each element of
    // sizeRows, since the loop below takes its count from there.
    const SliderSetup sizes[] = {
        {"Width", "Size of the room left to right, in metres.", "width", minSizeMetres, maxSizeMetres,
         initialSizeMetres, 1, " m"},
        {"Height", "Size of the room floor to ceiling, in metres.", "height", minSizeMetres, maxSizeMetres,
         initialSizeMetres, 1, " m"},
        {"Depth", "Size of the room front to back, in metres.", "depth", minSizeMetres, maxSizeMetres,
         initialSizeMetres, 1, " m"},
    };
    for (std::size_t i = 0; i < sizeRows.size(); ++i)
        setUpSlider(sizeRows[i], sizes[i]);
}

void RoomComponent::setUpMaterialSection()
{
    materialTitle.setComponentID("materialTitle");
    materialTitle.setText("WALL MATERIAL", juce::dontSendNotification);
    materialTitle.setTooltip("The material dropdown and the four sliders below set this room's acoustics.");
    styleSectionTitle(materialTitle);
    addAndMakeVisible(materialTitle);

    setUpRowLabel(materialLabel, "Material",
                  "Wall material preset: sets the four acoustics sliders to a rough reference.", "materialLabel");
    materialBox.setComponentID("material");
    materialBox.setTooltip(
        "Wall material preset: sets the four acoustics sliders to a rough reference. Any manual "
        "tweak switches it to Custom.");
    fillPresetBox(materialBox, core::WallMaterialCatalog::customMaterial, core::getWallMaterialName);
    addAndMakeVisible(materialBox);

    // These four continue the slider index: absorb is 3, damping 4, scatter 5 and RT60 6.
    // Reordering them would hand the presenters the wrong sliders without any compile error, as
    // all are of the same type.
    const SliderSetup acoustics[] = {
        {"Absorb", "How much sound the walls swallow per bounce: 0 is mirror-hard, 1 swallows everything.", "absorb",
         core::kWallFraction.lowest, core::kWallFraction.highest, 0.2, 2, ""},
        {"Damping", "How much faster the highs die away than the lows: soft rooms sound darker as they ring out.",
         "damping", core::kWallFraction.lowest, core::kWallFraction.highest, 0.4, 2, ""},
        {"Scatter", "How rough the walls are: rough surfaces diffuse the reverb, smooth ones keep it even.", "scatter",
         core::kWallFraction.lowest, core::kWallFraction.highest, 0.5, 2, ""},
        {"RT60", "How long the reverb tail rings: the time it takes to fall away by 60 dB, in seconds.", "rt60",
         core::kRt60Seconds.lowest, core::kRt60Seconds.highest, 1.5, 1, " s"},
    };
    for (std::size_t i = 0; i < acousticRows.size(); ++i)
        setUpSlider(acousticRows[i], acoustics[i]);
}

void RoomComponent::setUpButtonsAndConfirmation()
{
    saveButton.setComponentID("save");
    saveButton.setButtonText("Save");
    saveButton.setTooltip(
        "Save the room under this name and size, and open it. Unavailable until the room has a "
        "name.");
    addAndMakeVisible(saveButton);

    cancelButton.setComponentID("cancel");
    cancelButton.setButtonText("Cancel");
    cancelButton.setTooltip("Close without saving. Unavailable until a room exists.");
    // Takes the same way out as the header's close button, so both leave the editor without
    // saving.
    cancelButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    addAndMakeVisible(cancelButton);

    // The preview makes way for a question or notice and comes back when it closes.
    confirmation.setComponentID("roomConfirmation");
    // The flag passed in is ignored, because updatePreviewVisibility asks the confirmation itself
    // and also weighs the other reasons for hiding.
    confirmation.onVisibilityChanged = [this](bool) { updatePreviewVisibility(); };
    // Added without being made visible: it stays hidden until there is something to ask or tell.
    addChildComponent(confirmation);
}

// Lets the owner report that something outside this component lies over the preview. Uncovering
// does not force the preview to show: if a confirmation is open at that moment, it stays hidden
// until that closes too.
void RoomComponent::setPreviewCovered(bool covered)
{
    previewCoveredOutside = covered;
    updatePreviewVisibility();
}

// Any one of the three conditions hides the preview. Each is kept separately, so they may begin
// and end in any order: if a confirmation closes while the preview is covered from outside, the
// preview stays hidden until setPreviewCovered(false). Code that wants the preview hidden should
// change a condition and call this, since a direct setVisible would be overwritten by the next
// call.
void RoomComponent::updatePreviewVisibility()
{
    // Hidden, the preview's OpenGL context lets go of its surface; shown again it draws the same
    // room with the same camera.
    preview.setVisible(!previewHeldBack && !previewCoveredOutside && !confirmation.isVisible());
}

void RoomComponent::setUpRowLabel(juce::Label& label, const juce::String& text, const juce::String& tooltip,
                                  const juce::String& id)
{
    label.setComponentID(id);
    label.setText(text, juce::dontSendNotification);
    label.setFont(uicore::getEmbeddedTypeface());
    label.setColour(juce::Label::textColourId, EditorPalette::mutedText);
    label.setTooltip(tooltip);
    addAndMakeVisible(label);
}

void RoomComponent::setUpSlider(SliderRow& row, const SliderSetup& setup)
{
    const juce::String id(setup.id);
    setUpRowLabel(row.label, setup.text, setup.tooltip, id + "Label");
    auto& control = row.slider;
    control.setComponentID(id + "Slider");
    control.setTooltip(setup.tooltip);
    control.setSliderStyle(juce::Slider::LinearHorizontal);
    // The false leaves the text box editable, so a value can be typed as well as dragged.
    control.setTextBoxStyle(juce::Slider::TextBoxRight, false, sliderTextBoxWidth, sliderTextBoxHeight);
    // Continuous: a preset's exact value must be reachable, and any other value is Custom.
    control.setRange(setup.minimum, setup.maximum, 0.0);
    // Rounds the display only: a width of 12.34 reads as 12.3 m but keeps its full value, which is
    // what the adapters read.
    control.setNumDecimalPlacesToDisplay(setup.decimals);
    // The range has to be set before the value. A new juce::Slider runs from 0 to 10 and limits
    // what it is given, so the starting size of 12 m would be cut to 10.
    control.setValue(setup.initial, juce::dontSendNotification);
    control.setTextValueSuffix(setup.suffix);
    addAndMakeVisible(control);
}

juce::Slider& RoomComponent::slider(std::size_t index)
{
    // With three size rows, index 2 is the depth slider and index 4 becomes acousticRows[1],
    // damping. There is no check at the upper end, so callers must stay within 0 to 6.
    return index < sizeRows.size() ? sizeRows[index].slider : acousticRows[index - sizeRows.size()].slider;
}

// Returns a new adapter at each call, since each presenter owns its adapters. The slider
// underneath is shared and must outlive them all.
std::unique_ptr<core::ISlider> RoomComponent::sliderAdapter(std::size_t index)
{
    return std::make_unique<SliderAdapter>(slider(index));
}

// Whatever here touches the disk gets its directory from this method, so the fault hook given at
// construction applies to saving, listing and deleting alike.
std::unique_ptr<core::IAppDataDirectory> RoomComponent::makeDirectory() const
{
    return std::make_unique<AppDataDirectoryAdapter>(diskFaults);
}

void RoomComponent::createPresenters(std::unique_ptr<ComboBoxAdapter> roomMenuForShow,
                                     std::unique_ptr<ComboBoxAdapter> roomMenuForDelete,
                                     std::unique_ptr<core::INotice> deleteRefusal, core::RoomModel& room,
                                     core::IValue<core::RoomMode>& roomMode, core::IValue<bool>& roomInUse)
{
    // The factory ends with this method while the presenters live on. The order of creation below
    // is also the order in which the destructor takes the presenters down.
    core::Factory factory;
    // The sliders are passed as width, height, depth, absorb, damping, scatter and RT60. The save
    // and delete presenters take them in the same order.
    presenters.push_back(factory.createRoomComponentVisibilityPresenter(
        std::move(roomMenuForShow), makeTextEditorAdapter(nameEditor), sliderAdapter(0), sliderAdapter(1),
        sliderAdapter(2), sliderAdapter(3), sliderAdapter(4), sliderAdapter(5), sliderAdapter(6), *this, room,
        roomMode));

    // The registry is built on a catalog with its own directory and serializer, and is then moved
    // into the save presenter, so it is not available to the presenters created later.
    auto names = factory.createRoomNameRegistry(
        factory.createRoomCatalog(makeDirectory(), std::make_unique<JsonSerializerAdapter>()));
    presenters.push_back(factory.createRoomSavePresenter(
        std::make_unique<ButtonAdapter>(saveButton), makeTextEditorAdapter(nameEditor), sliderAdapter(0),
        sliderAdapter(1), sliderAdapter(2), sliderAdapter(3), sliderAdapter(4), sliderAdapter(5), sliderAdapter(6),
        makeDirectory(), std::move(names), std::make_unique<ConfirmationAdapter>(confirmation), *this, room, roomMode,
        roomInUse));

    createPresetPresenters();
    // Links the three size sliders to the preview, so the drawn room follows them whether a value
    // was dragged, typed or set by a preset.
    presenters.push_back(factory.createRoomSizePresenter(sliderAdapter(0), sliderAdapter(1), sliderAdapter(2),
                                                         std::make_unique<RoomVisualAdapter>(preview)));
    presenters.push_back(
        factory.createRoomModeLabelPresenter(std::make_unique<LabelAdapter>(header.titleLabel), roomMode));
    createDeletePresenter(std::move(roomMenuForDelete), std::move(deleteRefusal), room, roomMode, roomInUse);
    // Both this presenter and the next depend on the name field alone: one switches the Save
    // button, the other fills the hint.
    presenters.push_back(factory.createRoomSaveEnablePresenter(std::make_unique<EnableableAdapter>(saveButton),
                                                               makeTextEditorAdapter(nameEditor)));
    presenters.push_back(factory.createRoomNameLengthPresenter(std::make_unique<LabelAdapter>(nameHint),
                                                               makeTextEditorAdapter(nameEditor)));
}

void RoomComponent::createCancelPresenters(core::RoomModel& room, core::IValue<std::string>& sessionRoomProblem)
{
    core::Factory factory;
    // The Cancel button and the header's close button each get a presenter over the same two
    // values, so they become available under the same conditions.
    presenters.push_back(factory.createRoomCancelEnablePresenter(std::make_unique<EnableableAdapter>(cancelButton),
                                                                 room.getRoomId(), sessionRoomProblem));
    // Closing without a room would leave the editor on a room that is not on disk, where
    // nothing is saved: like Cancel, the close button waits until a room exists (or the panel that
    // says why the session's room is not open lies behind).
    presenters.push_back(factory.createRoomCancelEnablePresenter(
        std::make_unique<EnableableAdapter>(header.getCloseButton()), room.getRoomId(), sessionRoomProblem));
}

void RoomComponent::createPresetPresenters()
{
    core::Factory factory;
    presenters.push_back(factory.createRoomSizePresetPresenter(std::make_unique<ComboBoxAdapter>(sizePresetBox),
                                                               sliderAdapter(0), sliderAdapter(1), sliderAdapter(2)));
    // The size preset box has two presenters, this one over the acoustics sliders and the one
    // above over the size sliders. The material presenter below works on the same four acoustics
    // sliders, so a change to the value types or order of these arguments has to be made in both
    // places.
    presenters.push_back(factory.createRoomPresetMaterialPresenter(std::make_unique<ComboBoxAdapter>(sizePresetBox),
                                                                   sliderAdapter(3), sliderAdapter(4), sliderAdapter(5),
                                                                   sliderAdapter(6)));
    presenters.push_back(factory.createWallMaterialPresenter(std::make_unique<ComboBoxAdapter>(materialBox),
                                                             sliderAdapter(3), sliderAdapter(4), sliderAdapter(5),
                                                             sliderAdapter(6)));
}

void RoomComponent::createDeletePresenter(std::unique_ptr<ComboBoxAdapter> roomMenuForDelete,
                                          std::unique_ptr<core::INotice> deleteRefusal, core::RoomModel& room,
                                          core::IValue<core::RoomMode>& roomMode, core::IValue<bool>& roomInUse)
{
    core::Factory factory;
    // Deleting needs a full room loader besides the catalog. The clipLoader pointer is passed on
    // as it was given, null included; this component does not own it.
    auto loader = factory.createRoomLoader(makeDirectory(), std::make_unique<AudioDecoderAdapter>(),
                                           makeAudioTrimmerAdapter(), room, roomInUse, clipLoader);
    auto catalog = factory.createRoomCatalog(makeDirectory(), std::make_unique<JsonSerializerAdapter>());
    presenters.push_back(factory.createRoomDeletePresenter(
        std::move(roomMenuForDelete), makeTextEditorAdapter(nameEditor), sliderAdapter(0), sliderAdapter(1),
        sliderAdapter(2), sliderAdapter(3), sliderAdapter(4), sliderAdapter(5), sliderAdapter(6), makeDirectory(),
        std::move(catalog), std::move(loader), std::move(deleteRefusal), *this, roomMode, room));
}

// Goes through setVisible, so that showing by this route also gets the orderly hand-over of the
// OpenGL context.
void RoomComponent::setShown(bool shown)
{
    setVisible(shown);
}

// When the visibility does not change, the hand-over is skipped and the preview keeps its context;
// a call with true still brings the editor to the front.
void RoomComponent::setVisible(bool shouldBeVisible)
{
    if (shouldBeVisible != isVisible())
    {
        // The editor hides the observe view's scene while the room editor shows, and shows it
        // again when it closes: the two scenes trade places within this call. Two OpenGL contexts
        // changing at once (one being set up on the framework's render thread while the other is
        // torn down on this one) can crash the GL driver, so the preview lets go of its context
        // before anything else changes and takes one only after everything else has.
        previewHeldBack = true;
        updatePreviewVisibility();
        juce::Component::setVisible(shouldBeVisible);
        previewHeldBack = false;
        // On opening, this is where the preview appears, unless it is covered or a confirmation is
        // open. On closing, it only restores the preview's own flag: with its parent hidden,
        // nothing is on screen.
        updatePreviewVisibility();
    }
    // The false raises the editor without activating it, so the keyboard focus is not pulled here.
    if (shouldBeVisible)
        toFront(false);
}

void RoomComponent::parentHierarchyChanged()
{
    // A slider builds its text box from the look-and-feel it sees when its style is set, which
    // for a member of the editor is the framework's default; the editor's own look-and-feel
    // reaches it only now.
    sendLookAndFeelChange();
}

void RoomComponent::paint(juce::Graphics& g)
{
    g.fillAll(EditorPalette::overlayDim);
    // The panel comes from the same layout function that resized() uses, so frame and widgets
    // agree at any size. The divider is the one resized() stored.
    drawPanel(g, layOutRoomEditor(getWidth(), getHeight()).panel);
    g.setColour(EditorPalette::outline);
    g.fillRect(divider);
}

void RoomComponent::resized()
{
    const auto layout = layOutRoomEditor(getWidth(), getHeight());
    // Covers the entire component rather than just the panel, so that an open question lies over
    // all the widgets.
    confirmation.setBounds(getLocalBounds());
    header.setBounds(layout.header);
    preview.setBounds(layout.preview);
    nameEditor.setBounds(layout.name);
    nameHint.setBounds(layout.nameHint);

    dimensionTitle.setBounds(layout.dimensionTitle);
    sizePresetLabel.setBounds(rowLabel(layout.dimensionRows[0]));
    sizePresetBox.setBounds(rowBox(layout.dimensionRows[0]));
    // Row 0 of the section holds the preset box, so slider i sits in row i + 1: width in row 1,
    // depth in row 3. The layout must therefore supply one row more than there are sliders.
    for (std::size_t i = 0; i < sizeRows.size(); ++i)
    {
        sizeRows[i].label.setBounds(rowLabel(layout.dimensionRows[i + 1]));
        sizeRows[i].slider.setBounds(rowSlider(layout.dimensionRows[i + 1]));
    }
    divider = layout.divider;

    materialTitle.setBounds(layout.materialTitle);
    materialLabel.setBounds(rowLabel(layout.materialRows[0]));
    materialBox.setBounds(rowBox(layout.materialRows[0]));
    // The same shift applies here: absorb takes row 1 and RT60 row 4, below the material box in
    // row 0.
    for (std::size_t i = 0; i < acousticRows.size(); ++i)
    {
        acousticRows[i].label.setBounds(rowLabel(layout.materialRows[i + 1]));
        acousticRows[i].slider.setBounds(rowSlider(layout.materialRows[i + 1]));
    }
    cancelButton.setBounds(layout.cancel);
    saveButton.setBounds(layout.save);
}
} // namespace qv::orvela
