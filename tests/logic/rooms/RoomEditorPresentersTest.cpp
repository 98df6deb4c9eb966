/*
 * Runs the room editor's presenters together on shared fake widgets and checks that the form, the
 * open room and the room's file agree after each action. A typical test opens a room, builds the
 * editor, picks a menu command that fills the form, changes sliders or the name and clicks Save.
 * It then reads the file back or looks at the questions and notices shown. Faults set on the
 * fixture make chosen writes or folders fail, to show what is undone and what the user is told.
 * The editor must be built before a helper that saves is used, because the button pointer is null
 * until then.
 */
#include "RoomPresenterFixture.h"

#include "core/factory/IPresenter.h"
#include "core/rooms/names/RoomFileName.h"
#include "core/rooms/names/RoomPathNames.h"
#include "core/units/ProgramConstants.h"
#include "logic/rooms/RoomSaveFailureTexts.h"
#include "tests/fakes/FakeButton.h"
#include "tests/fakes/FakeComboBox.h"
#include "tests/fakes/FakeConfirmation.h"
#include "tests/fakes/FakeEnableable.h"
#include "tests/fakes/FakeLabel.h"
#include "tests/fakes/FakeNotice.h"
#include "tests/fakes/FakeRoomVisual.h"
#include "tests/fakes/FakeShowable.h"
#include "tests/fakes/FakeSlider.h"
#include "tests/fakes/FakeTextEditor.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace qv::orvela;
using namespace qv::orvela::core;
using namespace qv::orvela::testing;

namespace
{

using SevenValues = std::array<float, 7>;

// Menu commands and box entries as the editor's widgets report them.
constexpr int newRoomCommand = 1;
// Command 2 is left out here because it does not open the editor; a test below picks it to show
// that.
constexpr int editRoomCommand = 3;
constexpr int deleteRoomCommand = 4;
constexpr int studioEntry = 5;
constexpr int carEntry = 2;
constexpr int customSizeEntry = 14;
// From here on the ids belong to the wall material box, while the three above belong to the size
// box. Each widget numbers its own entries, so 3 is glass here and Edit Room in the menu.
constexpr int glassEntry = 3;
constexpr int curtainEntry = 6;
constexpr int acousticFoamEntry = 7;
constexpr int customMaterialEntry = 8;

// The order is width, height, depth, absorption, HF damping, scattering, RT60, the same as the
// sliders' indices. A size preset sets all seven values, a wall material only the last four.
constexpr SevenValues studio{6.0f, 3.0f, 5.0f, 0.85f, 0.9f, 0.25f, 0.3f};
constexpr SevenValues carWithCurtains{1.8f, 1.2f, 3.0f, 0.5f, 0.8f, 0.3f, 0.6f};

// Must list the values in the order of SevenValues, because tests compare the result directly with
// slider values. The comparison is exact, so a NaN in any place makes two arrays unequal.
SevenValues valuesOf(RoomModel& room)
{
    return {room.getWidth().get(),     room.getHeight().get(),     room.getDepth().get(), room.getAbsorption().get(),
            room.getHfDamping().get(), room.getScattering().get(), room.getRt60().get()};
}

// Changes the room model only: the file is not written, and the sliders show the values once Edit
// Room has been picked.
void setValues(RoomModel& room, const SevenValues& values)
{
    room.getWidth().set(values[0]);
    room.getHeight().set(values[1]);
    room.getDepth().set(values[2]);
    room.getAbsorption().set(values[3]);
    room.getHfDamping().set(values[4]);
    room.getScattering().set(values[5]);
    room.getRt60().set(values[6]);
}

/** The room editor as the editor window assembles it through the core factory: every presenter
    gets adapters of its own on the shared widgets, so one slider move reaches all of them. */
class RoomEditorTest : public ::testing::Test, protected RoomPresenterFixture
{
protected:
    // Set up what the widgets should show at the start before calling this, since presenters read
    // the widgets when they are made. The raw pointers are taken before the fakes are moved away
    // and are valid until presenters is cleared.
    void buildEditor()
    {
        auto button = std::make_unique<FakeButton>();
        auto question = std::make_unique<FakeConfirmation>();
        auto previewAdapter = std::make_unique<FakeRoomVisual>();
        auto titleAdapter = std::make_unique<FakeLabel>();
        auto cancelAdapter = std::make_unique<FakeEnableable>();
        auto saveEnableAdapter = std::make_unique<FakeEnableable>();
        saveButton = button.get();
        confirmation = question.get();
        preview = previewAdapter.get();
        title = titleAdapter.get();
        cancelEnable = cancelAdapter.get();
        saveEnable = saveEnableAdapter.get();

        presenters.push_back(factory.createRoomComponentVisibilityPresenter(
            roomMenu.makeAdapterOnSameBox(), nameField.makeAdapterOnSameField(), slider(0), slider(1), slider(2),
            slider(3), slider(4), slider(5), slider(6), editor, room, *state.roomMode));
        // Has to stay the second presenter: the test for blank names reaches it as presenters[1].
        presenters.push_back(
            factory.createRoomSavePresenter(std::move(button), nameField.makeAdapterOnSameField(), slider(0), slider(1),
                                            slider(2), slider(3), slider(4), slider(5), slider(6), directory(), names(),
                                            std::move(question), editor, room, *state.roomMode, *state.roomInUse));
        presenters.push_back(
            factory.createRoomSizePresetPresenter(sizeBox.makeAdapterOnSameBox(), slider(0), slider(1), slider(2)));
        // Listens to the same size box as the presenter above but moves sliders 3 to 6, so that
        // one pick of Car brings both the car's size and its curtain walls.
        presenters.push_back(factory.createRoomPresetMaterialPresenter(sizeBox.makeAdapterOnSameBox(), slider(3),
                                                                       slider(4), slider(5), slider(6)));
        presenters.push_back(factory.createWallMaterialPresenter(materialBox.makeAdapterOnSameBox(), slider(3),
                                                                 slider(4), slider(5), slider(6)));
        presenters.push_back(
            factory.createRoomSizePresenter(slider(0), slider(1), slider(2), std::move(previewAdapter)));
        presenters.push_back(factory.createRoomModeLabelPresenter(std::move(titleAdapter), *state.roomMode));
        presenters.push_back(factory.createRoomDeletePresenter(
            roomMenu.makeAdapterOnSameBox(), nameField.makeAdapterOnSameField(), slider(0), slider(1), slider(2),
            slider(3), slider(4), slider(5), slider(6), directory(), catalog(), loader(),
            std::make_unique<FakeNotice>(), editor, *state.roomMode, room));
        // Cancel depends on two values: an open room to go back to, or a problem with the
        // session's room whose panel can be shown again.
        presenters.push_back(factory.createRoomCancelEnablePresenter(std::move(cancelAdapter), room.getRoomId(),
                                                                     *state.sessionRoomProblem));
        presenters.push_back(
            factory.createRoomSaveEnablePresenter(std::move(saveEnableAdapter), nameField.makeAdapterOnSameField()));
        auto hintAdapter = std::make_unique<FakeLabel>();
        nameHint = hintAdapter.get();
        presenters.push_back(
            factory.createRoomNameLengthPresenter(std::move(hintAdapter), nameField.makeAdapterOnSameField()));
    }

    // Makes a new adapter on each call, so each presenter owns its own while all of them share the
    // slider behind it. The index must be 0..6; it is not checked.
    std::unique_ptr<ISlider> slider(std::size_t index) { return sliders[index].makeAdapterOnSameSlider(); }

    SevenValues sliderValues() const
    {
        SevenValues values{};
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = sliders[i].getValue();
        return values;
    }

    // Moves the sliders as a user would, one after another, so presenters already built react to
    // each half-finished step. Before buildEditor it only sets the starting state.
    void setSliders(const SevenValues& values)
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            sliders[i].drag(values[i]);
    }

    /** Opens the editor through the room menu, as the user does. */
    void pickFromMenu(int command)
    {
        roomMenu.openAndPick(command);
        // The name written by the presenters is announced to the field's listeners only now.
        // Without this, Save and the length hint could still reflect the name from before.
        nameField.deliverPending();
    }

    /** The user types a name and clicks Save. */
    void saveAs(const std::string& name)
    {
        nameField.type(name);
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after the call still run.
        ASSERT_TRUE(saveButton->click());
    }

    // Indexed like SevenValues: 0 to 2 are the size, 3 to 6 the acoustics.
    std::array<FakeSlider, 7> sliders;
    FakeComboBox roomMenu;
    FakeComboBox sizeBox;
    FakeComboBox materialBox;
    FakeTextEditor nameField;
    FakeShowable editor;
    // This and the pointers below are null until buildEditor and point into fakes owned by the
    // presenters.
    FakeButton* saveButton = nullptr;
    FakeConfirmation* confirmation = nullptr;
    FakeRoomVisual* preview = nullptr;
    FakeLabel* title = nullptr;
    FakeEnableable* cancelEnable = nullptr;
    FakeEnableable* saveEnable = nullptr;
    FakeLabel* nameHint = nullptr;
    // Declared after the widgets, so the presenters are destroyed first and their adapters can
    // still reach the sliders, boxes and name field.
    std::vector<std::unique_ptr<IPresenter>> presenters;
};

// ---- Opening the editor ---------------------------------------------------------------------------

TEST_F(RoomEditorTest, EditRoomFillsNameAndAllSevenSlidersFromTheOpenRoomEachTime)
{
    openRoom("Attic");
    // Set on the model after the room was opened and not saved, so the form can get these values
    // only from the open room, not from its file.
    setValues(room, carWithCurtains);
    buildEditor();

    pickFromMenu(editRoomCommand);

    EXPECT_EQ(state.roomMode->get(), RoomMode::RoomSettings);
    EXPECT_EQ(title->getText(), "ROOM SETTINGS");
    EXPECT_EQ(nameField.getText(), "Attic");
    EXPECT_EQ(sliderValues(), carWithCurtains);
    // Nobody picked these entries: the boxes find them by comparing the filled sliders with their
    // presets.
    EXPECT_EQ(sizeBox.getSelectedId(), carEntry);
    EXPECT_EQ(materialBox.getSelectedId(), curtainEntry);
    EXPECT_EQ(preview->getWidth(), 1.8f);
    EXPECT_EQ(preview->getDepth(), 3.0f);
    EXPECT_TRUE(editor.isShown());
    EXPECT_TRUE(saveEnable->isEnabled());

    // The menu is rebuilt with nothing selected, so the same command comes again; it must refill.
    room.getRt60().set(1.1f);
    room.getName().set("Attic, renamed");
    pickFromMenu(editRoomCommand);
    EXPECT_EQ(sliders[6].getValue(), 1.1f);
    // An RT60 of 1.1 no longer matches the 0.6 of curtains, so the box falls back to its custom
    // entry.
    EXPECT_EQ(materialBox.getSelectedId(), customMaterialEntry);
    EXPECT_EQ(nameField.getText(), "Attic, renamed");
}

TEST_F(RoomEditorTest, NewRoomStartsFromStudioWithAnEmptyNameAndSaveDisabled)
{
    openRoom("Attic");
    setValues(room, carWithCurtains);
    state.roomMode->set(RoomMode::RoomSettings);
    buildEditor();
    // Fills the form with the car's values first, so that the Studio values checked below prove a
    // reset rather than a form that was never touched.
    pickFromMenu(editRoomCommand);

    pickFromMenu(newRoomCommand);

    EXPECT_EQ(state.roomMode->get(), RoomMode::NewRoom);
    EXPECT_EQ(title->getText(), "NEW ROOM");
    EXPECT_EQ(nameField.getText(), "");
    EXPECT_FALSE(saveEnable->isEnabled());
    EXPECT_EQ(sliderValues(), studio);
    EXPECT_EQ(sizeBox.getSelectedId(), studioEntry);
    EXPECT_EQ(materialBox.getSelectedId(), acousticFoamEntry);
    EXPECT_EQ(preview->getWidth(), 6.0f);
    EXPECT_TRUE(editor.isShown());
    EXPECT_EQ(valuesOf(room), carWithCurtains) << "opening the editor changes no room value";
}

TEST_F(RoomEditorTest, OtherMenuCommandsLeaveTheEditorClosed)
{
    openRoom("Attic");
    buildEditor();
    for (int id : {0, 2, 100, 101})
        pickFromMenu(id);
    EXPECT_TRUE(editor.getCalls().empty());
    EXPECT_TRUE(nameField.getSetTextCalls().empty());
}

// The menu greys Edit Room out while no room is open; one that arrives anyway must not open the
// editor on a blank room whose Save would make a new one.
TEST_F(RoomEditorTest, EditRoomWithNoRoomOpenLeavesTheEditorClosed)
{
    buildEditor();
    // Whatever the mode is at the start, the refused command must not change it, as the title and
    // the Save action follow the mode.
    const RoomMode mode = state.roomMode->get();
    pickFromMenu(editRoomCommand);
    EXPECT_TRUE(editor.getCalls().empty());
    EXPECT_TRUE(nameField.getSetTextCalls().empty());
    EXPECT_EQ(state.roomMode->get(), mode);
}

TEST_F(RoomEditorTest, WidgetsShowTheStateFoundWhenTheEditorIsBuilt)
{
    // No presenter exists yet, so none of these moves is heard. The boxes, preview and buttons can
    // be right only if the presenters read the widgets when they are made.
    setSliders({1.5f, 2.2f, 1.5f, 0.04f, 0.15f, 0.4f, 3.5f});
    nameField.type("   ");
    buildEditor();

    EXPECT_EQ(sizeBox.getSelectedId(), 1) << "Booth";
    EXPECT_EQ(materialBox.getSelectedId(), 2) << "Brick";
    EXPECT_EQ(preview->getHeight(), 2.2f);
    EXPECT_EQ(title->getText(), "NEW ROOM");
    EXPECT_FALSE(cancelEnable->isEnabled()) << "no room open, nothing to cancel back to";
    EXPECT_FALSE(saveEnable->isEnabled()) << "a name of blanks is no name";

    nameField.type("Hall");
    EXPECT_TRUE(saveEnable->isEnabled());
    nameField.type("");
    EXPECT_FALSE(saveEnable->isEnabled());
    nameField.type("Hall");
    EXPECT_TRUE(saveEnable->isEnabled());
    // Opened after the editor was built: Cancel has to follow the room's id, not just its value at
    // construction.
    openRoom("Attic");
    EXPECT_TRUE(cancelEnable->isEnabled());
}

// With no room open behind it, the room editor can go back to the panel that says why the
// session's room can't be opened: the user came from there and may open a room instead.
TEST_F(RoomEditorTest, CancelGoesBackToTheSessionRoomPanelWithNoRoomOpen)
{
    buildEditor();
    ASSERT_FALSE(cancelEnable->isEnabled());
    // No room id is set in this test, so the problem alone turns Cancel on, and clearing it turns
    // Cancel off again.
    state.sessionRoomProblem->set(kRoomFileMissingText);
    EXPECT_TRUE(cancelEnable->isEnabled());
    state.sessionRoomProblem->set({});
    EXPECT_FALSE(cancelEnable->isEnabled());
}

// ---- Size presets and wall materials --------------------------------------------------------------

TEST_F(RoomEditorTest, CarPresetBringsItsSizeAndCurtainWallsAndANudgeMakesTheSizeCustom)
{
    setSliders(studio);
    buildEditor();
    // Taken after buildEditor, because building already selects the entry that fits the sliders.
    const auto sizeSelectionsBefore = sizeBox.getSetSelectedIdCalls().size();

    sizeBox.pick(carEntry);

    EXPECT_EQ(sliderValues(), carWithCurtains);
    EXPECT_EQ(sizeBox.getSelectedId(), carEntry);
    EXPECT_EQ(sizeBox.getSetSelectedIdCalls().size(), sizeSelectionsBefore)
        << "the preset's own slider moves must not re-select the box half-way";
    EXPECT_EQ(materialBox.getSelectedId(), curtainEntry) << "the material box follows the acoustic sliders";
    EXPECT_EQ(preview->getWidth(), 1.8f);
    EXPECT_EQ(preview->getHeight(), 1.2f);

    // A width of 1.9 instead of 1.8 is enough to leave the preset. The four acoustic sliders have
    // not moved, so the material stays as it is.
    sliders[0].drag(1.9f);
    EXPECT_EQ(sizeBox.getSelectedId(), customSizeEntry);
    EXPECT_EQ(materialBox.getSelectedId(), curtainEntry);
}

TEST_F(RoomEditorTest, WallMaterialBringsItsAcousticsAndANudgeOfRt60MakesThemCustom)
{
    setSliders(studio);
    buildEditor();

    materialBox.pick(glassEntry);

    // The first three values are still the studio's; glass replaces only the last four.
    EXPECT_EQ(sliderValues(), (SevenValues{6.0f, 3.0f, 5.0f, 0.05f, 0.05f, 0.05f, 3.0f}));
    EXPECT_EQ(materialBox.getSelectedId(), glassEntry);
    EXPECT_EQ(sizeBox.getSelectedId(), studioEntry) << "walls do not change the size preset";

    sliders[6].drag(3.1f);
    EXPECT_EQ(materialBox.getSelectedId(), customMaterialEntry);
}

TEST_F(RoomEditorTest, CustomEntriesMoveNoSlider)
{
    setSliders(carWithCurtains);
    buildEditor();
    // Slider 0 stands for the size and slider 3 for the walls. Counting the writes also catches a
    // presenter that writes back the same value, which the comparison of values would miss.
    const auto writesBefore = sliders[0].getSetValueCalls().size() + sliders[3].getSetValueCalls().size();

    sizeBox.pick(customSizeEntry);
    materialBox.pick(customMaterialEntry);

    EXPECT_EQ(sliderValues(), carWithCurtains);
    EXPECT_EQ(sliders[0].getSetValueCalls().size() + sliders[3].getSetValueCalls().size(), writesBefore);
}

// ---- Save: new rooms ------------------------------------------------------------------------------

TEST_F(RoomEditorTest, SavingANewRoomFirstSavesTheRoomLeftThenCreatesAndOpensTheNewOne)
{
    const std::string attic = openRoom("Attic");
    // The gesture and the gain below exist only in the open model, so they survive the switch only
    // if the room is saved before it is replaced.
    addGesture("Unsaved edit", 40);
    room.getMasterGain().set(-6.0f);
    buildEditor();
    pickFromMenu(newRoomCommand);
    sliders[6].drag(0.9f);

    saveAs("Hall");

    const auto newRoomId = room.getRoomId().get();
    ASSERT_TRUE(newRoomId.has_value());
    EXPECT_NE(*newRoomId, attic);
    EXPECT_TRUE(isValidRoomId(*newRoomId));
    EXPECT_FALSE(editor.isShown());
    EXPECT_TRUE(confirmation->getQuestions().empty());
    EXPECT_TRUE(confirmation->getNotices().empty());

    const auto created = readBack(*newRoomId);
    EXPECT_EQ(created->getName().get(), "Hall");
    // The studio values that New Room put in the form, with the RT60 dragged from 0.3 to 0.9
    // before saving.
    EXPECT_EQ(valuesOf(*created), (SevenValues{6.0f, 3.0f, 5.0f, 0.85f, 0.9f, 0.25f, 0.9f}));
    EXPECT_EQ(created->getGestureCount(), 0u);
    EXPECT_EQ(room.getGestureCount(), 0u);
    // The gain of the room left behind, -6, must not carry over into the new one, although both
    // pass through the same model.
    EXPECT_EQ(room.getMasterGain().get(), 0.0f);
    EXPECT_EQ(room.getName().get(), "Hall");

    const auto left = readBack(attic);
    ASSERT_EQ(left->getGestureCount(), 1u) << "the room left keeps its unsaved gesture";
    EXPECT_EQ(left->getGesture(0).getName().get(), "Unsaved edit");
    EXPECT_EQ(left->getMasterGain().get(), -6.0f);
    EXPECT_EQ(left->getName().get(), "Attic");
}

TEST_F(RoomEditorTest, NewRoomLeavesARoomInUseElsewhereUnwritten)
{
    const std::string attic = openRoom("Attic");
    const std::string fileBefore = roomFile(attic);
    addGesture("Local copy", 40);
    // While the room is in use elsewhere, the local copy must not overwrite its file. That skips
    // the save of the room being left but does not stop the new room from being made.
    state.roomInUse->set(true);
    buildEditor();
    pickFromMenu(newRoomCommand);

    saveAs("Hall");

    EXPECT_EQ(roomFile(attic), fileBefore);
    ASSERT_TRUE(room.getRoomId().get().has_value());
    EXPECT_NE(*room.getRoomId().get(), attic);
}

TEST_F(RoomEditorTest, RoomLeftThatCannotBeWrittenStopsTheNewRoom)
{
    const std::string attic = openRoom("Attic");
    addGesture("Unsaved edit", 40);
    // The room being left is saved before anything is made for the new one. That save fails here,
    // so no folder may have been created, and the open room stays open with its unsaved gesture.
    faults.unwritableRooms.insert(attic);
    buildEditor();
    pickFromMenu(newRoomCommand);

    saveAs("Hall");

    EXPECT_TRUE(faults.createdFolders.empty());
    EXPECT_EQ(room.getRoomId().get(), attic);
    EXPECT_EQ(room.getName().get(), "Attic");
    EXPECT_EQ(room.getGestureCount(), 1u);
    EXPECT_TRUE(editor.isShown());
    ASSERT_EQ(confirmation->getNotices().size(), 1u);
    EXPECT_EQ(confirmation->getNotices()[0].title, kRoomNotSavedTitle);
}

// What the open room must still be after a new room failed on disk.
struct OpenRoomState
{
    std::string name;
    SevenValues values;
    std::vector<std::string> gestureNames;
};

// Takes copies, so the result still describes the room after the model has changed. The gesture
// names are in the room's order, which the comparisons rely on.
OpenRoomState stateOf(RoomModel& room)
{
    OpenRoomState state{room.getName().get(), valuesOf(room), {}};
    for (const auto& gesture : room.getGestures())
        state.gestureNames.push_back(gesture->getName().get());
    return state;
}

TEST_F(RoomEditorTest, NewRoomFolderThatCannotBeMadeLeavesTheOpenRoomUntouched)
{
    const std::string attic = openRoom("Attic");
    setValues(room, carWithCurtains);
    addGesture("Kick", 36);
    // The room being left can be written, so the failure comes one step later, when the new room's
    // folder is made.
    folder.failCreateFolder = true;
    buildEditor();
    pickFromMenu(newRoomCommand);

    saveAs("Hall");

    const auto after = stateOf(room);
    EXPECT_EQ(after.name, "Attic");
    EXPECT_EQ(after.values, carWithCurtains);
    EXPECT_EQ(after.gestureNames, (std::vector<std::string>{"Kick"}));
    EXPECT_EQ(room.getRoomId().get(), attic);
    EXPECT_TRUE(editor.isShown());
    EXPECT_EQ(confirmation->getNotices().size(), 1u);
}

TEST_F(RoomEditorTest, NewRoomFileThatCannotBeWrittenPutsTheOpenRoomBackWithItsSounds)
{
    const std::string attic = openRoom("Attic");
    setValues(room, carWithCurtains);
    addGesture("Kick", 36);
    Gesture& snare = addGesture("Snare", 38);
    // One channel of 480 samples at 48000 Hz, which is 10 ms. The test keeps its own shared
    // pointer to compare with later.
    const auto clip =
        std::make_shared<const AudioClip>(std::vector<std::vector<float>>{std::vector<float>(480, 0.25f)}, 48000.0);
    snare.setDryClip(clip);
    room.getSelectedIndex().set(std::uint64_t{1});
    // Here the folder is made and only the file in it fails. By then there is something to undo on
    // both sides: the new folder on disk and the contents of the open model.
    faults.failWritesToNewFolders = true;
    buildEditor();
    pickFromMenu(newRoomCommand);

    saveAs("Hall");

    // The record of created folders keeps the id even after the folder is gone, which is how the
    // test knows where to look.
    ASSERT_EQ(faults.createdFolders.size(), 1u);
    EXPECT_FALSE(onDisk(*faults.createdFolders.begin())) << "no empty folder is left behind";
    const auto after = stateOf(room);
    EXPECT_EQ(after.name, "Attic");
    EXPECT_EQ(after.values, carWithCurtains);
    ASSERT_EQ(after.gestureNames, (std::vector<std::string>{"Kick", "Snare"}));
    // Compares the pointers, not the samples: the gesture must hold the same clip object as
    // before.
    EXPECT_EQ(room.getGesture(1).getDryClip(), clip) << "the gesture still plays without reopening the room";
    EXPECT_EQ(room.getSelectedIndex().get(), std::optional<std::uint64_t>(1));
    EXPECT_EQ(room.getRoomId().get(), attic);
    EXPECT_TRUE(editor.isShown());
    EXPECT_EQ(confirmation->getNotices().size(), 1u);
}

// ---- Save: changing the open room -----------------------------------------------------------------

TEST_F(RoomEditorTest, ChangingARoomWithoutGesturesWritesItInPlaceWithoutAsking)
{
    const std::string attic = openRoom("Attic");
    buildEditor();
    pickFromMenu(editRoomCommand);
    // Moves all seven sliders. Even so no question follows, because a room without gestures has
    // nothing to render again.
    sizeBox.pick(carEntry);

    saveAs("Attic, smaller");

    EXPECT_TRUE(confirmation->getQuestions().empty());
    EXPECT_EQ(room.getRoomId().get(), attic);
    EXPECT_EQ(room.getName().get(), "Attic, smaller");
    EXPECT_EQ(valuesOf(room), carWithCurtains);
    EXPECT_EQ(valuesOf(*readBack(attic)), carWithCurtains);
    EXPECT_EQ(readBack(attic)->getName().get(), "Attic, smaller");
    EXPECT_FALSE(editor.isShown());
}

// Counts the changes a value announces: each change of a room's size re-renders every gesture.
struct ChangeCounter : IValue<float>::Listener
{
    // Counts announcements and ignores the value, so a width that was set and then put back would
    // still show up as two changes.
    void valueChanged(float) override { ++changes; }
    int changes = 0;
};

// A change that can't be written reaches neither the disk nor the open room: Cancel after the
// notice leaves the room as it was before the editor opened, and a later save of the room (a
// gesture added, a room switch) writes the room as it was, not the cancelled name and size. The
// notice names the room's folder, the only folder the file needs.
TEST_F(RoomEditorTest, ChangedRoomThatCannotBeWrittenStaysAsItWasAndTheNoticeNamesItsFolder)
{
    const std::string attic = openRoom("Attic");
    addGesture("Kick", 36);
    // Brings the file up to date with the added gesture. Otherwise the last comparison of the file
    // would fail because of the gesture rather than the cancelled edit.
    ASSERT_TRUE(saver()->saveRoom());
    const SevenValues before = valuesOf(room);
    const std::string fileBefore = roomFile(attic);
    faults.unwritableRooms.insert(attic);
    // The line above makes the write fail; this one makes the room's folder count as unwritable,
    // which is what the notice's wording is taken from.
    folder.unwritableFolders.insert(RoomTreeFolder::Room);
    ChangeCounter widthChanges;
    room.getWidth().addListener(&widthChanges);
    buildEditor();
    pickFromMenu(editRoomCommand);
    sliders[0].drag(before[0] + 2.0f);

    saveAs("Attic 2");
    ASSERT_EQ(confirmation->getQuestions().size(), 1u) << "a new width re-renders the gesture";
    // The write is tried only after the answer, so the notice comes after the question and not in
    // its place.
    confirmation->pressConfirm();

    EXPECT_TRUE(editor.isShown());
    ASSERT_EQ(confirmation->getNotices().size(), 1u);
    EXPECT_EQ(confirmation->getNotices()[0].title, kRoomNotSavedTitle);
    EXPECT_EQ(confirmation->getNotices()[0].message,
              "The room could not be written to disk: the room's folder can't "
              "be written to.\nMake that folder writable, then try again.");
    EXPECT_EQ(room.getRoomId().get(), attic);
    EXPECT_EQ(room.getName().get(), "Attic");
    EXPECT_EQ(valuesOf(room), before);
    EXPECT_EQ(widthChanges.changes, 0) << "a width never saved must not re-render the gestures";

    // Cancel only closes the editor; the room saved later is the room as it was.
    editor.setShown(false);
    faults.unwritableRooms.clear();
    folder.unwritableFolders.clear();
    // Saves whatever the open model holds. An identical file shows that neither the new name nor
    // the new width was left in the model by the failed attempt.
    ASSERT_TRUE(saver()->saveRoom());
    EXPECT_EQ(roomFile(attic), fileBefore);

    // Saved again once the folder can be written, the same edits go through.
    pickFromMenu(editRoomCommand);
    sliders[0].drag(before[0] + 2.0f);
    saveAs("Attic 2");
    confirmation->pressConfirm();
    EXPECT_FALSE(editor.isShown());
    EXPECT_EQ(room.getName().get(), "Attic 2");
    EXPECT_EQ(readBack(attic)->getName().get(), "Attic 2");
    EXPECT_EQ(valuesOf(*readBack(attic))[0], before[0] + 2.0f);
    // One change over both attempts: the failed one announced nothing, and the successful one set
    // the width once.
    EXPECT_EQ(widthChanges.changes, 1);
    // The counter is a local and is destroyed before the fixture's room, so it must be taken off
    // the list of listeners here.
    room.getWidth().removeListener(&widthChanges);
}

// Each step of a new room needs another folder: the open room's own to save the room being left,
// the rooms folder to make the new room's folder. The notice names the one that refused.
TEST_F(RoomEditorTest, NewRoomThatCannotBeMadeNamesTheFolderInTheWay)
{
    const std::string attic = openRoom("Attic");
    buildEditor();

    faults.unwritableRooms.insert(attic);
    // First failure: the open room can't be saved, so the attempt ends before a folder for the new
    // room is tried.
    folder.unwritableFolders = {RoomTreeFolder::Room};
    pickFromMenu(newRoomCommand);
    saveAs("Hall");
    faults.unwritableRooms.clear();
    // Second failure: the open room can be saved again, but the new folder can't be made. The
    // editor has stayed open since the first notice, so Save is simply tried once more.
    folder.failCreateFolder = true;
    folder.unwritableFolders = {RoomTreeFolder::Rooms};
    saveAs("Hall");

    ASSERT_EQ(confirmation->getNotices().size(), 2u);
    EXPECT_EQ(confirmation->getNotices()[0].message,
              "The room could not be written to disk: the room's folder can't "
              "be written to.\nMake that folder writable, then try again.");
    EXPECT_EQ(confirmation->getNotices()[1].message,
              "The room could not be written to disk: the rooms folder can't "
              "be written to.\nMake that folder writable, then try again.");
    EXPECT_EQ(room.getRoomId().get(), attic);
}

struct SliderMove
{
    // Index into the sliders and, as the order is the same, into the values read back from the
    // room.
    std::size_t slider;
    float value;
};

// googletest finds this by argument-dependent lookup and uses it to show the parameter in a
// failure message. It has to stay in the same namespace as SliderMove.
void PrintTo(const SliderMove& move, std::ostream* out)
{
    *out << "slider " << move.slider << " to " << move.value;
}

class RoomEditorConfirmation : public RoomEditorTest, public ::testing::WithParamInterface<SliderMove>
{
};

TEST_P(RoomEditorConfirmation, MovingAnySliderOfARoomWithGesturesAsksBeforeSaving)
{
    const std::string attic = openRoom("Attic");
    addGesture("Kick", 36);
    buildEditor();
    pickFromMenu(editRoomCommand);
    // The value must differ from what the opened room has, because a form with unchanged sliders
    // is saved without a question.
    sliders[GetParam().slider].drag(GetParam().value);
    const std::string fileBefore = roomFile(attic);

    saveAs("Attic");

    ASSERT_EQ(confirmation->getQuestions().size(), 1u);
    const auto& question = confirmation->getQuestions()[0];
    EXPECT_EQ(question.title, "CHANGE ROOM PROPERTIES?");
    EXPECT_EQ(question.message,
              "Are you sure you want to change the room properties? This triggers the "
              "re-rendering of all gestures and may take a while.");
    EXPECT_EQ(question.confirmText, "Continue");
    EXPECT_EQ(question.cancelText, "Cancel");
    EXPECT_EQ(roomFile(attic), fileBefore) << "nothing is written before the answer";

    confirmation->pressCancel();
    EXPECT_EQ(roomFile(attic), fileBefore);
    EXPECT_TRUE(editor.isShown());

    // After Cancel the form still holds the name and the moved slider, so clicking Save alone asks
    // again.
    ASSERT_TRUE(saveButton->click());
    confirmation->pressConfirm();
    const float saved = valuesOf(*readBack(attic))[GetParam().slider];
    // NaN is not equal to itself, so EXPECT_EQ could not pass for it. That case is checked on the
    // open room instead of the file, as JSON has no number for NaN.
    if (std::isnan(GetParam().value))
        EXPECT_TRUE(std::isnan(valuesOf(room)[GetParam().slider]));
    else
        EXPECT_EQ(saved, GetParam().value);
    EXPECT_FALSE(editor.isShown());
}

// One case for each of the seven sliders, so none can be left out of the comparison that decides
// whether to ask. The last case adds a NaN for RT60, which must count as a change too.
INSTANTIATE_TEST_SUITE_P(RoomSavePresenter, RoomEditorConfirmation,
                         ::testing::Values(SliderMove{0, 7.0f}, SliderMove{1, 2.5f}, SliderMove{2, 9.0f},
                                           SliderMove{3, 0.3f}, SliderMove{4, 0.1f}, SliderMove{5, 0.9f},
                                           SliderMove{6, 2.0f},
                                           SliderMove{6, std::numeric_limits<float>::quiet_NaN()}));

// One blank typed into the name field lit Save and made a room named " ", which the header then
// showed as "Edit - Room:  ( W: ...".
TEST_F(RoomEditorTest, ANameOfBlanksOnlyIsNoNameAndBlanksAroundANameGo)
{
    const std::string attic = openRoom("Attic");
    buildEditor();
    pickFromMenu(newRoomCommand);
    for (const std::string blank : {" ", "   ", " \t "})
    {
        nameField.type(blank);
        EXPECT_FALSE(saveEnable->isEnabled()) << "'" << blank << "'";
        // Calls the Save presenter directly, past the disabled button, so that its own check of
        // the name is tested. The cast throws if the presenter at index 1 does not listen to a
        // button.
        dynamic_cast<IButton::Listener&>(*presenters[1]).buttonClicked(); // a click that arrives anyway
        // The one folder is Attic's own.
        EXPECT_EQ(folder.folders.size(), 1u) << "a room was made for '" << blank << "'";
        EXPECT_EQ(room.getRoomId().get(), attic);
        EXPECT_TRUE(editor.isShown());
    }

    // Blanks around a name are no part of it, in the model and on disk alike, and they make no
    // second "Attic" either.
    saveAs("  Attic ");
    ASSERT_EQ(confirmation->getNotices().size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // message begins. The quoted name is the one without blanks, not the text as typed.
    EXPECT_EQ(confirmation->getNotices()[0].message.rfind("Another room is already called \"Attic\".", 0), 0u);
    saveAs("  Night Hall ");
    EXPECT_FALSE(editor.isShown());
    EXPECT_EQ(room.getName().get(), "Night Hall");
    EXPECT_EQ(readBack(*room.getRoomId().get())->getName().get(), "Night Hall");

    pickFromMenu(editRoomCommand);
    // The room is now edited under its own name with other blanks around it. Comparing the typed
    // text unstripped, or counting the room itself among the others, would go wrong here.
    saveAs(" Night Hall  ");
    EXPECT_FALSE(editor.isShown()) << "its own name, blanks aside, is no other room's";
    EXPECT_EQ(room.getName().get(), "Night Hall");
}

// Save keeps the first kMaxRoomTextBytes bytes of a name, cut at a character's start. A name
// typed or pasted past that is told under the field before it is saved, and only then; blanks
// around a name, which saving drops, count for nothing.
TEST_F(RoomEditorTest, ANameTooLongToBeSavedWholeIsToldUnderTheField)
{
    openRoom("Attic");
    buildEditor();
    pickFromMenu(newRoomCommand);
    EXPECT_EQ(nameHint->getText(), "");
    const std::string longest(kMaxRoomTextBytes, 'R');
    // One letter that takes two bytes in UTF-8, so the limit can fall in the middle of it.
    const std::string accent = "\xc3\xa9";
    // The limit is counted in bytes after blanks are dropped. The name with blanks around it is
    // longer than the limit as typed, yet needs no hint. The accented one is limit - 1 + 2 bytes,
    // one too many, though it has no more characters than the limit.
    const struct
    {
        const char* what;
        std::string text;
        bool cut;
    } cases[] = {
        {"a short name", "Hall", false},
        {"a name of the greatest length", longest, false},
        {"one byte more", longest + "S", true},
        {"blanks around a name of the greatest length", "  " + longest + " \t ", false},
        {"an accented letter across the limit", std::string(kMaxRoomTextBytes - 1, 'R') + accent, true},
        {"a paste far past the limit", std::string(5000, 'R'), true},
        {"nothing", "", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        nameField.type(c.text);
        EXPECT_EQ(nameHint->getText(), c.cut ? kRoomNameCutText : std::string());
    }
    // The limit is written out in the hint's text, so the text has to be changed together with the
    // limit.
    EXPECT_NE(kRoomNameCutText.find("1024 bytes"), std::string::npos) << kRoomNameCutText;

    // What the hint foretold: the name saved is the cut one.
    saveAs(std::string(kMaxRoomTextBytes - 1, 'R') + accent);
    EXPECT_FALSE(editor.isShown());
    // Cutting at the limit would keep half of the accented letter. The cut goes back to the
    // letter's start, so the saved name is one byte shorter than the limit.
    EXPECT_EQ(room.getName().get(), std::string(kMaxRoomTextBytes - 1, 'R'));
}

TEST_F(RoomEditorTest, RenamingARoomWithGesturesSavesWithoutAsking)
{
    const std::string attic = openRoom("Attic");
    addGesture("Kick", 36);
    buildEditor();
    pickFromMenu(editRoomCommand);

    // Only the name differs. The seven values are those the form was filled with, so no gesture
    // needs rendering again and no question is due.
    saveAs("Loft");

    EXPECT_TRUE(confirmation->getQuestions().empty());
    EXPECT_EQ(readBack(attic)->getName().get(), "Loft");
    EXPECT_EQ(readBack(attic)->getGestureCount(), 1u);
}

// The name a room gets in the room editor is kept beside its room.json at once, new room or
// renamed: it stays taken should the file be damaged before the room is listed again.
TEST_F(RoomEditorTest, ASavedNameIsKeptBesideTheRoomFile)
{
    const std::string attic = openRoom("Attic");
    buildEditor();
    pickFromMenu(editRoomCommand);
    saveAs("Loft");
    // The extra parentheses keep the comma inside the braces from being read as a separator
    // between macro arguments.
    EXPECT_EQ((folder.textFiles[{attic, kRoomNameFileName}]), "Loft");

    pickFromMenu(newRoomCommand);
    saveAs("  Hall ");
    const auto hall = room.getRoomId().get();
    ASSERT_TRUE(hall.has_value());
    // The name file gets the name without blanks, the same one the model has.
    EXPECT_EQ((folder.textFiles[{*hall, kRoomNameFileName}]), "Hall");
}

// ---- Save: names ----------------------------------------------------------------------------------

struct NameCase
{
    int command;
    std::string typedName;
    // True when the name belongs to a room other than the one being saved; the test then expects a
    // notice and no write.
    bool refused;
};

// Shows a failing case as a sentence such as: new room named "Cellar".
void PrintTo(const NameCase& nameCase, std::ostream* out)
{
    *out << (nameCase.command == newRoomCommand ? "new room" : "edit room") << " named \"" << nameCase.typedName << '"';
}

class RoomEditorNames : public RoomEditorTest, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(RoomEditorNames, NameOfAnotherRoomIsRefusedWithANotice)
{
    const std::string attic = openRoom("Attic");
    // Stored but not opened, so the check has to look at the rooms on disk and not just at the
    // open one.
    storeRoom("Cellar");
    buildEditor();
    pickFromMenu(GetParam().command);
    // A copy, not a reference, so that it can be compared with the folders after Save.
    const auto foldersBefore = folder.folders;
    const int writesBefore = folder.writeCount;

    saveAs(GetParam().typedName);

    if (!GetParam().refused)
    {
        EXPECT_TRUE(confirmation->getNotices().empty());
        EXPECT_FALSE(editor.isShown());
        return;
    }
    ASSERT_EQ(confirmation->getNotices().size(), 1u);
    const auto& notice = confirmation->getNotices()[0];
    EXPECT_EQ(notice.title, "NAME ALREADY IN USE");
    EXPECT_EQ(notice.message, "Another room is already called \"" + GetParam().typedName +
                                  "\".\nRooms are told apart by their name, so please give this one a name of "
                                  "its own.");
    EXPECT_EQ(notice.buttonText, "OK");
    EXPECT_EQ(folder.folders, foldersBefore);
    // Not even the room being left was written, so the name is checked before the save that comes
    // first when a new room is made.
    EXPECT_EQ(folder.writeCount, writesBefore);
    EXPECT_EQ(room.getRoomId().get(), attic);
    EXPECT_TRUE(editor.isShown());
}

// For a new room the open Attic is another room, so its name is refused; for Attic itself it is
// its own name and passes. Names are compared with case, so "attic" and "Attic" can exist side by
// side.
INSTANTIATE_TEST_SUITE_P(RoomSavePresenter, RoomEditorNames,
                         ::testing::Values(NameCase{newRoomCommand, "Attic", true},
                                           NameCase{newRoomCommand, "Cellar", true},
                                           NameCase{newRoomCommand, "attic", false},
                                           NameCase{editRoomCommand, "Attic", false},
                                           NameCase{editRoomCommand, "Cellar", true}));

// ---- Delete from the editor's point of view ------------------------------------------------------

// After the last room went, the form started from whatever its sliders held (at first start the
// widgets' own 12 x 12 x 12 m, "Custom"), not from Studio, and the header still named the room.
TEST_F(RoomEditorTest, DeletingTheOnlyRoomOpensTheNewRoomFormAsNewRoomDoes)
{
    openRoom("Only");
    setValues(room, carWithCurtains);
    buildEditor();
    pickFromMenu(editRoomCommand);
    // Closes the editor but leaves the car's values in the sliders, so the form that opens after
    // the delete is right only if it is reset.
    editor.setShown(false);
    ASSERT_EQ(sliderValues(), carWithCurtains);

    pickFromMenu(deleteRoomCommand);

    EXPECT_TRUE(editor.isShown());
    EXPECT_EQ(title->getText(), "NEW ROOM");
    EXPECT_EQ(nameField.getText(), "");
    EXPECT_FALSE(saveEnable->isEnabled());
    // With the only room deleted there is no room to go back to, so Cancel must be off, as it is
    // when no room was opened at all.
    EXPECT_FALSE(cancelEnable->isEnabled());
    EXPECT_EQ(sliderValues(), studio);
    EXPECT_EQ(sizeBox.getSelectedId(), studioEntry);
    EXPECT_EQ(materialBox.getSelectedId(), acousticFoamEntry);
    EXPECT_EQ(preview->getWidth(), 6.0f);
    EXPECT_EQ(room.getName().get(), "") << "the header would still name the deleted room";
}

TEST_F(RoomEditorTest, DestroyedEditorLeavesNoListenerOnSharedWidgetsOrValues)
{
    openRoom("Attic");
    buildEditor();
    // Destroys the adapters and fakes owned by the presenters too, so saveButton, preview and the
    // other raw pointers must not be used below. The sliders, boxes and name field belong to the
    // fixture and live on.
    presenters.clear();

    // Every presenter has gone from the values it followed: changing them reaches no one (a
    // presenter left registered would be called after its death, which the sanitizers catch).
    state.roomMode->set(RoomMode::RoomSettings);
    room.getRoomId().set(std::nullopt);
    room.getWidth().set(3.0f);
    for (auto& shared : sliders)
        shared.drag(1.0f);
    sizeBox.pick(carEntry);
    roomMenu.openAndPick(editRoomCommand);
    nameField.type("still here");
    EXPECT_TRUE(editor.getCalls().empty());
}

/** An adapter on the editor window's confirmation overlay, which the overlay outlives: an
    answer can reach the question's action after the presenter that asked is gone. */
class SharedOverlayConfirmation : public IConfirmation
{
public:
    // Keeps only a reference, so the overlay has to outlive this adapter.
    explicit SharedOverlayConfirmation(FakeConfirmation& shared) : overlay(shared) {}

    void notify(const std::string& title, const std::string& message, const std::string& buttonText) override
    {
        overlay.notify(title, message, buttonText);
    }

    void withdraw() override { overlay.withdraw(); }

    void confirm(const std::string& title, const std::string& message, const std::string& confirmText,
                 const std::string& cancelText, std::function<void()> onConfirm) override
    {
        // The action is moved into the overlay, so it stays callable after this adapter and the
        // presenter owning it have been destroyed.
        overlay.confirm(title, message, confirmText, cancelText, std::move(onConfirm));
    }

private:
    FakeConfirmation& overlay;
};

TEST_F(RoomEditorTest, AnswerArrivingAfterTheEditorClosedChangesNothing)
{
    const std::string attic = openRoom("Attic");
    addGesture("Kick", 36);
    // buildEditor is not used here: its confirmation is owned by the Save presenter and would be
    // destroyed along with the question. This overlay belongs to the test and keeps the question
    // open.
    FakeConfirmation overlay;
    FakeButton* save = nullptr;
    {
        auto button = std::make_unique<FakeButton>();
        save = button.get();
        presenters.push_back(factory.createRoomSavePresenter(
            std::move(button), nameField.makeAdapterOnSameField(), slider(0), slider(1), slider(2), slider(3),
            slider(4), slider(5), slider(6), directory(), names(), std::make_unique<SharedOverlayConfirmation>(overlay),
            editor, room, *state.roomMode, *state.roomInUse));
    }
    // Set by hand, as no presenter here listens to the menu. In this mode Save changes the open
    // room instead of making a new one.
    state.roomMode->set(RoomMode::RoomSettings);
    // Together with the gesture added above, the changed values make Save ask first, which leaves
    // an action waiting in the overlay.
    setSliders(carWithCurtains);
    nameField.type("Loft");
    ASSERT_TRUE(save->click());
    ASSERT_TRUE(overlay.isAsking());
    const std::string fileBefore = roomFile(attic);
    const SevenValues valuesBefore = valuesOf(room);

    // From here on save points to a destroyed button. The waiting action runs next without its
    // presenter, so it has to notice that and leave both the room and its file alone.
    presenters.clear();
    overlay.pressConfirm();

    EXPECT_EQ(room.getName().get(), "Attic");
    EXPECT_EQ(valuesOf(room), valuesBefore);
    EXPECT_EQ(roomFile(attic), fileBefore);
}

} // namespace
