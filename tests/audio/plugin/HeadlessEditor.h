#pragma once

#include "core/factory/IPresenter.h"
#include "core/factory/ISynchronizer.h"
#include "core/views/IGestureEditorMount.h"
#include "tests/fakes/FakeButton.h"
#include "tests/fakes/FakeComboBox.h"
#include "tests/fakes/FakeConfirmation.h"
#include "tests/fakes/FakeEnableable.h"
#include "tests/fakes/FakeGestureImports.h"
#include "tests/fakes/FakeGestureRenderStates.h"
#include "tests/fakes/FakeGestureTable.h"
#include "tests/fakes/FakeGestureVisibility.h"
#include "tests/fakes/FakeKeyboard.h"
#include "tests/fakes/FakeLabel.h"
#include "tests/fakes/FakeNotice.h"
#include "tests/fakes/FakeOverlay.h"
#include "tests/fakes/FakeRoomMenu.h"
#include "tests/fakes/FakeShowable.h"
#include "tests/fakes/FakeSlider.h"
#include "tests/fakes/FakeStatsDisplay.h"
#include "tests/fakes/FakeTextEditor.h"
#include "tests/fakes/FakeTrajectoryView.h"
#include "tests/fakes/FakeTrimNavigator.h"
#include "tests/fakes/FakeTrimWaveform.h"
#include "tests/fakes/GeneratedSampleContent.h"

#include <array>
#include <memory>
#include <vector>

namespace qv::orvela
{
class PluginProcessor;
}

namespace qv::orvela::core
{
class Gesture;
class ISelectedGestureTracker;
class ITrimDraft;
class ITrimPreview;
class SampleGesturePresenter;
} // namespace qv::orvela::core

namespace qv::orvela::test
{

/** The editor window without a window: every presenter the editor, its header, room editor, trim
    editor, edit view and mounted gesture editor and inspector create, made through the core
    factory in the editor's order, on recording fakes instead of widgets, over a real processor.
    The fakes stand where the user's hands would be: tests click, type, drag and press keys on
    them. Build it on the message thread after the processor, and destroy it before. */
class HeadlessEditor
{
public:
    explicit HeadlessEditor(PluginProcessor& processor);
    ~HeadlessEditor();

    HeadlessEditor(const HeadlessEditor&) = delete;
    HeadlessEditor& operator=(const HeadlessEditor&) = delete;

    // Header and room menu.

    /** The user accepts the offer of the demo gestures on a first start. */
    void acceptDemoGestures();
    /** The demo sounds the editor's content wrote. */
    const testing::GeneratedSampleContent& getSampleContent() const { return *sampleContent; }
    /** The Room button's menu: open() lists the stored rooms, chooseRoom picks one. */
    testing::FakeRoomMenu& roomMenu() { return *roomMenuView; }
    /** Picks an entry of the room menu by id: 1 "New Room", 3 "Edit Room", 4 "Delete Room". */
    void pickRoomMenuItem(int id);
    /** The notice of the header (a room that cannot be saved when switching). */
    testing::FakeNotice& headerNotice() { return *headerNoticeView; }

    // Room editor overlay.

    testing::FakeOverlay& roomEditor() { return roomEditorOverlay; }
    testing::FakeTextEditor& roomNameField() { return *roomName; }
    /** The seven sliders: width, height, depth, absorption, HF damping, scattering, RT60. */
    testing::FakeSlider& roomSlider(int index) { return *roomSliders.at(static_cast<std::size_t>(index)); }
    void clickRoomSave() { roomSaveButton->click(); }
    testing::FakeConfirmation& roomEditorConfirmation() { return *roomConfirmation; }

    // Edit view: the gesture list.

    void clickAddGesture() { addButton->click(); }
    void clickDeleteGesture() { deleteButton->click(); }
    void clickCopyGesture() { copyButton->click(); }
    testing::FakeGestureTable& gestureList() { return gestureTable; }
    /** The notice overlay of the edit view ("UNSUPPORTED SOUNDFILE"). */
    testing::FakeNotice& editViewNotice() { return *listNotice; }

    // Edit view: the gesture editor and inspector of the selected gesture.

    /** The gesture mounted in the edit view, or null while none is selected. */
    core::Gesture* mountedGesture() const;
    /** How often a gesture editor was built. */
    int getMountCount() const { return mountCount; }
    /** The top view of the mounted gesture editor; null while nothing is mounted. */
    testing::FakeTrajectoryView* topView();
    /** The inspector's Trim button; null while nothing is mounted. */
    testing::FakeButton* inspectorTrimButton();
    /** The inspector's STATS panel; null while nothing is mounted. */
    testing::FakeStatsDisplay* statsPanel();

    // Trim editor overlay.

    testing::FakeOverlay& trimEditor() { return trimEditorOverlay; }
    testing::FakeTrimWaveform& trimWaveform() { return *trimWaveformView; }
    testing::FakeTrimNavigator& trimNavigator() { return *trimNavigatorView; }
    void clickTrim() { trimButton->click(); }
    void clickTrimPlay() { trimPlayButton->click(); }
    void clickTrimStop() { trimStopButton->click(); }
    bool isTrimPlayToggled() const { return trimPlayButton->isToggled(); }
    testing::FakeNotice& trimNotice() { return *trimNoticeView; }

    // Keyboard and main views.

    /** A key of the on-screen keyboard goes down (with Shift: select its gesture). */
    void pressKey(int note, bool shiftDown = false);
    void releaseKey(int note);
    testing::FakeShowable& editView() { return editViewShowable; }
    testing::FakeShowable& observeView() { return observeViewShowable; }
    testing::FakeShowable& roomInUseOverlay() { return roomInUseShowable; }
    /** The panel that stands where the room would be while the session's room can't be opened. */
    testing::FakeShowable& sessionRoomPanel() { return sessionRoomPanelShowable; }
    void clickObserve() { observeButton->click(); }
    void clickEdit() { editButton->click(); }

private:
    class Mount;

    void buildHeader();
    void buildRoomEditor();
    void buildTrimEditor();
    void buildEditView();
    void buildEditorPresenters();

    PluginProcessor& processor;

    // The widgets, held by the editor and its components: presenters get adapters on them.
    testing::FakeOverlay roomEditorOverlay;
    testing::FakeOverlay trimEditorOverlay;
    testing::FakeShowable editViewShowable;
    testing::FakeShowable observeViewShowable;
    testing::FakeShowable roomInUseShowable;
    testing::FakeShowable sessionRoomPanelShowable;
    testing::FakeComboBox roomComboBox;
    std::unique_ptr<testing::FakeTextEditor> roomName = std::make_unique<testing::FakeTextEditor>();
    std::array<std::unique_ptr<testing::FakeSlider>, 7> roomSliders;
    testing::FakeComboBox sizePresetBox;
    testing::FakeComboBox materialBox;
    testing::FakeGestureTable gestureTable;
    testing::FakeGestureVisibility gestureVisibility;
    testing::FakeGestureRenderStates gestureRenderMarks;
    testing::FakeGestureImports gestureImports;
    std::unique_ptr<Mount> mount;

    // The hands on adapters that presenters own.
    testing::FakeRoomMenu* roomMenuView = nullptr;
    testing::FakeNotice* headerNoticeView = nullptr;
    testing::FakeButton* editButton = nullptr;
    testing::FakeButton* observeButton = nullptr;
    testing::FakeButton* roomSaveButton = nullptr;
    testing::FakeConfirmation* roomConfirmation = nullptr;
    testing::FakeButton* addButton = nullptr;
    testing::FakeButton* deleteButton = nullptr;
    testing::FakeButton* copyButton = nullptr;
    testing::FakeNotice* listNotice = nullptr;
    testing::FakeTrimWaveform* trimWaveformView = nullptr;
    testing::FakeTrimNavigator* trimNavigatorView = nullptr;
    testing::FakeButton* trimButton = nullptr;
    testing::FakeButton* trimPlayButton = nullptr;
    testing::FakeButton* trimStopButton = nullptr;
    testing::FakeNotice* trimNoticeView = nullptr;
    testing::FakeKeyboard* playKeyboard = nullptr;
    testing::FakeKeyboard* selectKeyboard = nullptr;
    testing::GeneratedSampleContent* sampleContent = nullptr;
    core::SampleGesturePresenter* sampleGestures = nullptr;
    int mountCount = 0;

    // The trim editor's core objects, made before its presenters and outliving them.
    std::unique_ptr<core::ISelectedGestureTracker> trimTracker;
    std::unique_ptr<core::ITrimDraft> trimDraft;
    std::unique_ptr<core::ITrimPreview> trimPreview;

    // Presenters of each component, destroyed before the widgets and the editor's last-made
    // first, as the editor's members are.
    std::vector<std::unique_ptr<core::IPresenter>> headerPresenters;
    std::vector<std::unique_ptr<core::IPresenter>> roomEditorPresenters;
    std::vector<std::unique_ptr<core::IPresenter>> trimEditorPresenters;
    std::vector<std::unique_ptr<core::IPresenter>> editViewPresenters;
    std::vector<std::unique_ptr<core::IPresenter>> editorPresenters;
};

} // namespace qv::orvela::test
