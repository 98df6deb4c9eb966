#pragma once

#include "core/factory/IPresenter.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/rooms/loading/IClipLoader.h"
#include "core/values/IValue.h"
#include "core/values/RoomMode.h"
#include "core/views/widgets/INotice.h"
#include "core/views/widgets/IShowable.h"
#include "core/views/widgets/ISlider.h"
#include "editor/shell/adapters/ComboBoxAdapter.h"
#include "editor/shell/overlays/ConfirmationComponent.h"
#include "editor/shell/overlays/OverlayHeaderComponent.h"
#include "editor/views/scene/OpenGLComponent.h"
#include "platform/AtomicFileWriter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace qv::orvela
{
namespace core
{
class RoomModel;
}

/** The room editor: an overlay over the whole editor in which a new room is set up, or the open
    room's name, size and wall acoustics are changed. A preview of the room on the left, a form
    on the right (name; size preset with width, height and depth; wall material with absorption,
    damping, scattering and RT60), Cancel and Save below it. The values in the form are only
    proposals until Save. All behaviour lives in the presenters it creates and keeps: opening
    from the room menu ("New Room", "Edit Room"), the preset and material boxes following the
    sliders, saving (which writes the open room first and leaves it open when any write fails),
    deleting the open room, and the enabling of Cancel and Save. The component only builds,
    styles and lays out its widgets. Questions and notices show on its own confirmation overlay.
    The 3D preview draws through a native surface above every ordinary component, so it hides
    while anything lies over it: its own confirmation, or an overlay of the editor around it
    (which the owner reports through setPreviewCovered).
    Message thread only. */
class RoomComponent : public juce::Component, public core::IShowable
{
public:
    /** Builds the widgets and their presenters.
        roomMenuForShow, roomMenuForDelete: two adapters on the header's room menu box; the first
        opens the editor ("New Room", "Edit Room"), the second deletes the open room.
        deleteRefusal: where the editor tells why the open room could not be deleted (the window's
        notice overlay: the room editor is hidden then).
        room, roomMode: the processor's room and what the editor does (new room or the open
        room's settings); roomInUse: true while another instance holds the open room, which is
        then not written before a new room replaces it; sessionRoomProblem: why the session's room
        can't be opened, while no room is open in its place (Cancel then goes back to that). All
        four must outlive the component.
        diskFaults: makes the room editor's own writes fail where it says so (tests); empty, the
        file system alone decides. */
    RoomComponent(std::unique_ptr<ComboBoxAdapter> roomMenuForShow, std::unique_ptr<ComboBoxAdapter> roomMenuForDelete,
                  std::unique_ptr<core::INotice> deleteRefusal, core::RoomModel& room,
                  core::IValue<core::RoomMode>& roomMode, core::IValue<bool>& roomInUse,
                  core::IValue<std::string>& sessionRoomProblem, AtomicFileWriter::FaultHook diskFaults = {},
                  core::IClipLoader* clipLoader = nullptr);
    /** Destroys the presenters while the widgets they use still exist. */
    ~RoomComponent() override;

    RoomComponent(const RoomComponent&) = delete;
    RoomComponent& operator=(const RoomComponent&) = delete;

    /** Called by the header's close button and by Cancel; the owner hides the editor. Nothing
        happens while it is empty. */
    std::function<void()> onClose;

    /** Marks the preview as lying under an overlay outside the room editor (or no longer); the
        preview shows only while neither that nor the room editor's own confirmation covers it. */
    void setPreviewCovered(bool covered);

    /** Shows or hides the editor (through setVisible). */
    void setShown(bool shown) override;

    /** Shows or hides the editor; shown, it comes to the front without taking the keyboard
        focus. The preview's OpenGL context goes before anything else hides or shows, and comes
        back after. */
    void setVisible(bool shouldBeVisible) override;

    /** Lets the widgets rebuild what they made from a look-and-feel before this editor had a
        parent (the sliders' text boxes), now from the one it inherits. */
    void parentHierarchyChanged() override;

    /** Dims the editor behind, draws the panel and the line between the form's sections. */
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    /** A labelled slider of the form. */
    struct SliderRow
    {
        juce::Label label;
        juce::Slider slider;
    };
    struct SliderSetup;

    /** Slider i in the order the presenters take them: width, height, depth, absorb, damping,
        scatter, RT60. */
    juce::Slider& slider(std::size_t index);
    std::unique_ptr<core::ISlider> sliderAdapter(std::size_t index);
    std::unique_ptr<core::IAppDataDirectory> makeDirectory() const;

    void setUpWidgets();
    void setUpHeaderAndPreview();
    void setUpNameEditor();
    void setUpDimensionSection();
    void setUpMaterialSection();
    void setUpButtonsAndConfirmation();
    void updatePreviewVisibility();
    void setUpSlider(SliderRow& row, const SliderSetup& setup);
    void setUpRowLabel(juce::Label& label, const juce::String& text, const juce::String& tooltip,
                       const juce::String& id);
    void createPresenters(std::unique_ptr<ComboBoxAdapter> roomMenuForShow,
                          std::unique_ptr<ComboBoxAdapter> roomMenuForDelete,
                          std::unique_ptr<core::INotice> deleteRefusal, core::RoomModel& room,
                          core::IValue<core::RoomMode>& roomMode, core::IValue<bool>& roomInUse);
    void createPresetPresenters();
    void createCancelPresenters(core::RoomModel& room, core::IValue<std::string>& sessionRoomProblem);
    void createDeletePresenter(std::unique_ptr<ComboBoxAdapter> roomMenuForDelete,
                               std::unique_ptr<core::INotice> deleteRefusal, core::RoomModel& room,
                               core::IValue<core::RoomMode>& roomMode, core::IValue<bool>& roomInUse);

    OverlayHeaderComponent header;
    OpenGLComponent preview;
    juce::TextEditor nameEditor;
    // Below the name field, empty unless the typed name is too long to be saved whole.
    juce::Label nameHint;
    juce::Label dimensionTitle;
    juce::Label sizePresetLabel;
    juce::ComboBox sizePresetBox;
    std::array<SliderRow, 3> sizeRows; // width, height, depth
    juce::Label materialTitle;
    juce::Label materialLabel;
    juce::ComboBox materialBox;
    std::array<SliderRow, 4> acousticRows; // absorb, damping, scatter, RT60
    juce::TextButton saveButton;
    juce::TextButton cancelButton;
    ConfirmationComponent confirmation;
    juce::Rectangle<int> divider;
    AtomicFileWriter::FaultHook diskFaults;
    // The instance's clip loader, which the loader of Delete Room reads through (null: at once).
    core::IClipLoader* clipLoader;
    bool previewCoveredOutside = false;
    bool previewHeldBack = false; // while the editor itself shows or hides
    std::vector<std::unique_ptr<core::IPresenter>> presenters;
};
} // namespace qv::orvela
