// The room editor at work: opened from the room menu, filled from presets and by hand, saved
// to real room files (also when a write fails), cancelled, and a room deleted from it.
#include "tests/editor/panels/room/RoomComponentTestSupport.h"

#include "core/units/ProgramConstants.h"
#include "editor/shell/EditorPalette.h"
#include "uicore/GuiTestSupport.h"
#include "uicore/MouseTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace qv::orvela;
namespace Palette = qv::orvela::EditorPalette;
using qv::orvela::test::pump;
using qv::orvela::test::RoomComponentTest;
using qv::orvela::test::roomSliderNames;

const std::vector<float> studioValues{6.0f, 3.0f, 5.0f, 0.85f, 0.9f, 0.25f, 0.3f};
constexpr int customSizeId = 14;
constexpr int customMaterialId = 8;

const std::string nameInUseMessage(const std::string& name)
{
    return "Another room is already called \"" + name +
           "\".\n"
           "Rooms are told apart by their name, so please give this one a name of its own.";
}

const std::string roomNotSavedMessage =
    "The room could not be written to disk.\n"
    "Please check that the disk has free space, then try again.";

std::vector<float> jsonValues(const juce::var& json)
{
    const auto& size = json["size"];
    const auto& acoustics = json["acoustics"];
    return {static_cast<float>(size["width"]),          static_cast<float>(size["height"]),
            static_cast<float>(size["depth"]),          static_cast<float>(acoustics["absorption"]),
            static_cast<float>(acoustics["hfDamping"]), static_cast<float>(acoustics["scattering"]),
            static_cast<float>(acoustics["rt60"])};
}

void wheelOver(juce::Slider& slider, float deltaY)
{
    // The slider tells its listeners at once: nothing to wait for.
    qv::test::MouseDriver(slider).wheel(static_cast<float>(slider.getWidth()) / 3.0f,
                                        static_cast<float>(slider.getHeight()) / 2.0f, deltaY);
}

TEST_F(RoomComponentTest, NewRoomShowsTheStudioDefaultsAndAnEmptyName)
{
    openNewRoom("Alpha");
    typeName("left over from last time");
    slider("width").setValue(17.0, juce::sendNotificationSync);

    pickFromRoomMenu(1);

    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(roomMode->get(), core::RoomMode::NewRoom);
    EXPECT_EQ(headerTitle().getText(), "NEW ROOM");
    EXPECT_EQ(nameEditor().getText(), "");
    EXPECT_EQ(sliderValues(), studioValues);
    EXPECT_EQ(sizePresetBox().getText(), "Studio");
    EXPECT_EQ(materialBox().getText(), "Acoustic Foam");
    EXPECT_EQ(previewSize(), (std::vector<float>{6.0f, 3.0f, 5.0f}));
    EXPECT_FALSE(saveButton().isEnabled()) << "no name yet";
    EXPECT_TRUE(cancelButton().isEnabled()) << "a room is open";
}

TEST_F(RoomComponentTest, EditRoomShowsTheOpenRoomAndSavingItKeepsItsName)
{
    const auto alpha = openNewRoom("Alpha");
    room.getWidth().set(7.5f);
    room.getRt60().set(2.25f);

    pickFromRoomMenu(3);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(headerTitle().getText(), "ROOM SETTINGS");
    EXPECT_EQ(nameEditor().getText(), "Alpha");
    EXPECT_EQ(sliderValues(), (std::vector<float>{7.5f, 3.0f, 5.0f, 0.85f, 0.9f, 0.25f, 2.25f}));
    EXPECT_EQ(sizePresetBox().getSelectedId(), customSizeId);
    EXPECT_EQ(materialBox().getSelectedId(), customMaterialId);
    EXPECT_TRUE(saveButton().isEnabled());

    // Its own name is no other room's: saved in place, no question for a room without gestures.
    typeInto(slider("depth"), "9");
    click(saveButton());
    EXPECT_FALSE(shownBox().visible);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(room.getRoomId().get(), alpha);
    EXPECT_EQ(room.getDepth().get(), 9.0f);
    EXPECT_EQ(jsonValues(readRoomFile(alpha)), (std::vector<float>{7.5f, 3.0f, 9.0f, 0.85f, 0.9f, 0.25f, 2.25f}));
}

TEST_F(RoomComponentTest, ASizePresetFillsSizeAndMaterialAndAMaterialFillsTheAcoustics)
{
    struct Case
    {
        int presetId;
        std::vector<float> size;
        int materialId;
        std::vector<float> acoustics;
    };
    const Case cases[] = {
        {1, {1.5f, 2.2f, 1.5f}, 7, {0.85f, 0.9f, 0.25f, 0.3f}},      // Booth: Acoustic Foam
        {2, {1.8f, 1.2f, 3.0f}, 6, {0.5f, 0.8f, 0.3f, 0.6f}},        // Car: Curtain
        {10, {15.0f, 12.0f, 25.0f}, 2, {0.04f, 0.15f, 0.4f, 3.5f}},  // Church: Brick
        {12, {25.0f, 22.0f, 30.0f}, 1, {0.05f, 0.1f, 0.1f, 4.0f}},   // Cathedral: Concrete
        {13, {30.0f, 15.0f, 28.0f}, 3, {0.05f, 0.05f, 0.05f, 3.0f}}, // Station: Glass
    };
    pickFromRoomMenu(1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.presetId);
        pick(sizePresetBox(), c.presetId);
        const auto values = sliderValues();
        EXPECT_EQ(std::vector<float>(values.begin(), values.begin() + 3), c.size);
        EXPECT_EQ(std::vector<float>(values.begin() + 3, values.end()), c.acoustics);
        EXPECT_EQ(sizePresetBox().getSelectedId(), c.presetId);
        EXPECT_EQ(materialBox().getSelectedId(), c.materialId);
        EXPECT_EQ(previewSize(), c.size);
    }

    // A material on its own changes the four acoustic values and leaves the size and its preset.
    pick(materialBox(), 5);
    EXPECT_EQ(sliderValues(), (std::vector<float>{30.0f, 15.0f, 28.0f, 0.4f, 0.7f, 0.2f, 0.8f}));
    EXPECT_EQ(materialBox().getText(), "Carpet");
    EXPECT_EQ(sizePresetBox().getText(), "Station");
}

TEST_F(RoomComponentTest, NudgingAValueShowsCustomAndItsPresetValueBringsThePresetBack)
{
    struct Case
    {
        const char* slider;
        bool sizeBecomesCustom;
    };
    pickFromRoomMenu(1);
    for (const auto& c : {Case{"width", true}, Case{"height", true}, Case{"depth", true}, Case{"absorb", false},
                          Case{"damping", false}, Case{"scatter", false}, Case{"rt60", false}})
    {
        SCOPED_TRACE(c.slider);
        auto& nudged = slider(c.slider);
        const double before = nudged.getValue();
        wheelOver(nudged, 0.05f);
        ASSERT_NE(nudged.getValue(), before) << "the wheel moved the slider";
        EXPECT_EQ(sizePresetBox().getSelectedId(), c.sizeBecomesCustom ? customSizeId : 5);
        EXPECT_EQ(materialBox().getSelectedId(), c.sizeBecomesCustom ? 7 : customMaterialId);
        EXPECT_EQ(sizePresetBox().getText(), c.sizeBecomesCustom ? "Custom" : "Studio");

        typeInto(nudged, juce::String(before));
        EXPECT_EQ(sizePresetBox().getText(), "Studio");
        EXPECT_EQ(materialBox().getText(), "Acoustic Foam");
    }
    EXPECT_EQ(sliderValues(), studioValues);
}

TEST_F(RoomComponentTest, ATakenNameShowsTheExactNoticeHidesThePreviewAndSavesNothing)
{
    storeRoomElsewhere("Beta");
    const auto alpha = openNewRoom("Alpha");
    const auto foldersBefore = roomFolderNames();
    pickFromRoomMenu(1);
    typeName("Beta");

    click(saveButton());

    const auto shown = shownBox();
    EXPECT_TRUE(shown.visible);
    EXPECT_EQ(shown.title, "NAME ALREADY IN USE");
    EXPECT_EQ(shown.message, nameInUseMessage("Beta"));
    EXPECT_EQ(shown.confirm, "OK");
    EXPECT_FALSE(shown.cancelVisible);
    EXPECT_FALSE(preview().isVisible()) << "the preview makes way for the notice";
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(roomFolderNames(), foldersBefore);
    EXPECT_EQ(room.getRoomId().get(), alpha);
    EXPECT_EQ(room.getName().get(), "Alpha");

    answer(true);
    EXPECT_FALSE(confirmation().isVisible());
    EXPECT_TRUE(preview().isVisible()) << "the preview is back once the notice closes";
    EXPECT_TRUE(editor->isVisible()) << "the user can pick another name";
}

// Closed without a room, the editor went on with a room that is not on disk: imports were refused
// for the wrong reason and nothing was saved. Until a room exists, neither Cancel nor the close
// button leaves the room editor.
TEST_F(RoomComponentTest, SaveNeedsANameAndCancelAndCloseNeedAnOpenRoom)
{
    pickFromRoomMenu(1);
    EXPECT_FALSE(saveButton().isEnabled());
    EXPECT_FALSE(cancelButton().isEnabled()) << "no room is open";
    EXPECT_FALSE(headerCloseButton().isEnabled()) << "no room is open";

    typeName("Alpha");
    EXPECT_TRUE(saveButton().isEnabled());
    typeName("");
    EXPECT_FALSE(saveButton().isEnabled());

    // Disabled, neither Cancel nor the header's close button does anything.
    click(cancelButton());
    click(headerCloseButton());
    EXPECT_EQ(closeRequests, 0);
    EXPECT_TRUE(editor->isVisible());

    const auto alpha = openNewRoom("Alpha");
    EXPECT_TRUE(cancelButton().isEnabled());
    EXPECT_TRUE(headerCloseButton().isEnabled());
    pickFromRoomMenu(1);
    typeName("Gamma");
    slider("width").setValue(20.0, juce::sendNotificationSync);
    click(headerCloseButton());
    EXPECT_EQ(closeRequests, 1);
    EXPECT_FALSE(editor->isVisible());
    pickFromRoomMenu(1);
    typeName("Gamma");
    slider("width").setValue(20.0, juce::sendNotificationSync);
    click(cancelButton());
    EXPECT_EQ(closeRequests, 2);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(room.getRoomId().get(), alpha) << "Cancel saves nothing";
    EXPECT_EQ(room.getWidth().get(), 6.0f);
    EXPECT_EQ(roomFolderNames(), std::vector<std::string>{alpha});
}

// Save without a name does nothing, so it must look unavailable: faded, outline and all, as an
// unavailable button is, and whole again once a name is typed.
TEST_F(RoomComponentTest, SaveWithoutANameLooksUnavailable)
{
    openNewRoom("Alpha");
    pickFromRoomMenu(1);
    ASSERT_FALSE(saveButton().isEnabled());
    // The middle of Save's left edge, its 1 px outline on the panel.
    const auto outlinePixel = [this]
    {
        const auto bounds = saveButton().getBounds();
        return qv::test::paintComponent(*editor).getPixelAt(bounds.getX(), bounds.getCentreY());
    };
    const auto faded = Palette::panel.overlaidWith(Palette::outline.withMultipliedAlpha(0.4f));
    EXPECT_TRUE(qv::test::coloursNear(outlinePixel(), faded, 3)) << outlinePixel().toDisplayString(true);

    typeName("Beta");
    ASSERT_TRUE(saveButton().isEnabled());
    EXPECT_TRUE(qv::test::coloursNear(outlinePixel(), Palette::outline, 3)) << outlinePixel().toDisplayString(true);
}

// A name longer than a room's name may be is told in the gap under the field, in the warning
// colour, for as long as it is typed so; the form below does not move.
TEST_F(RoomComponentTest, ANameTooLongToBeSavedWholeIsToldUnderTheField)
{
    openNewRoom("Alpha");
    pickFromRoomMenu(1);
    auto& hint = widget<juce::Label>("roomNameHint");
    EXPECT_EQ(hint.getText(), "");
    const auto dimensionTitle = widget<juce::Label>("dimensionTitle").getBounds();

    typeName(juce::String::repeatedString("R", 1100));
    EXPECT_EQ(hint.getText().toStdString(), core::kRoomNameCutText);
    EXPECT_TRUE(hint.isVisible());
    EXPECT_EQ(hint.findColour(juce::Label::textColourId), Palette::warning);
    EXPECT_EQ(hint.getY(), nameEditor().getBottom());
    EXPECT_LE(hint.getBottom(), dimensionTitle.getY());
    EXPECT_GE(hint.getHeight(), juce::roundToInt(hint.getFont().getHeight()));
    EXPECT_EQ(widget<juce::Label>("dimensionTitle").getBounds(), dimensionTitle);

    typeName("Beta");
    EXPECT_EQ(hint.getText(), "");
}

// A name pasted with a tab or a line break in it (a cell of a table, a line of a list) shows a blank
// in each one's place, and is saved as shown.
TEST_F(RoomComponentTest, APastedNameShowsABlankForEachRunOfControlCharactersAndIsSavedSo)
{
    openNewRoom("Alpha");
    pickFromRoomMenu(1);
    nameEditor().grabKeyboardFocus();
    juce::SystemClipboard::copyTextToClipboard("Tab\there\r\nand\x01there");
    nameEditor().paste();
    pump();
    nameEditor().insertTextAtCaret("\tend\n");
    pump();
    EXPECT_EQ(nameEditor().getText(), "Tab here and there end ");

    click(saveButton());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(room.getName().get(), "Tab here and there end");
}

TEST_F(RoomComponentTest, SavingANewRoomWritesTheRoomItLeavesThenCreatesAndOpensTheNewOne)
{
    const auto alpha = openNewRoom("Alpha");
    // Edits made since Alpha's file was written: they must reach it before Alpha is left.
    room.addGesture("Swoosh", 60);
    room.addGesture("Drone", 62);
    room.getName().set("Alpha Renamed");

    pickFromRoomMenu(1);
    typeName("Beta");
    pick(sizePresetBox(), 10); // Church: 15 x 12 x 25 m of Brick
    click(saveButton());

    EXPECT_FALSE(shownBox().visible);
    EXPECT_FALSE(editor->isVisible());
    const auto beta = room.getRoomId().get().value_or("");
    EXPECT_NE(beta, alpha);
    EXPECT_EQ(roomFolderNames().size(), 2u);
    const auto betaFile = readRoomFile(beta);
    EXPECT_EQ(betaFile["name"].toString(), "Beta");
    EXPECT_EQ(jsonValues(betaFile), (std::vector<float>{15.0f, 12.0f, 25.0f, 0.04f, 0.15f, 0.4f, 3.5f}));
    EXPECT_TRUE(gestureNamesIn(betaFile).empty());
    EXPECT_EQ(room.getGestureCount(), 0u);
    EXPECT_EQ(room.getName().get(), "Beta");

    const auto alphaFile = readRoomFile(alpha);
    EXPECT_EQ(alphaFile["name"].toString(), "Alpha Renamed");
    EXPECT_EQ(gestureNamesIn(alphaFile), (std::vector<std::string>{"Swoosh", "Drone"}));
    EXPECT_EQ(jsonValues(alphaFile), studioValues);
}

/** Counts every change of the room's gesture list. */
class GestureListWatcher : public core::IGestureCollection::Listener
{
public:
    explicit GestureListWatcher(core::RoomModel& room) : room(room) { room.addGesturesListener(this); }
    ~GestureListWatcher() override { room.removeGesturesListener(this); }
    void gesturesChanged(const std::vector<std::unique_ptr<core::Gesture>>&) override { ++changes; }
    int changes = 0;

private:
    core::RoomModel& room;
};

// A new room replaces the open one only once its folder and file exist. Whichever write fails,
// the open room stays open with its name, values and gestures, no half-made room is left on
// disk, the editor stays open for another try and the user is told.
TEST_F(RoomComponentTest, AFailedWriteLeavesTheOpenRoomOpenAndSaysSo)
{
    struct Case
    {
        const char* what;
        bool breakOpenRoomFile; // a folder in place of the open room's room.json
        int failingWrite;       // the room editor's write that fails (1 = the first), 0 for none
        bool openRoomFileWritten;
    };
    const Case cases[] = {
        {"the room being left cannot be written", true, 0, false},
        {"the new room's file cannot be written", false, 2, true},
    };
    int writesStarted = 0;
    int failingWrite = 0;
    editor = makeEditor(
        [&writesStarted, &failingWrite](AtomicFileWriter::Step step)
        {
            if (step == AtomicFileWriter::Step::Open)
                ++writesStarted;
            return step == AtomicFileWriter::Step::Write && writesStarted == failingWrite;
        });
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        qv::orvela::test::TemporaryHome caseHome;
        room.reset();
        room.getRoomId().set(std::nullopt);
        writesStarted = 0;
        failingWrite = c.failingWrite;
        const auto alpha = openNewRoom("Alpha");
        room.addGesture("Swoosh", 60);
        room.getGestureCollection().getSelection().set(0);
        if (c.breakOpenRoomFile)
        {
            ASSERT_TRUE(roomFile(alpha).deleteFile());
            ASSERT_TRUE(roomFile(alpha).createDirectory());
        }
        pickFromRoomMenu(1);
        typeName("Beta");
        pick(sizePresetBox(), 12);
        GestureListWatcher watcher(room);

        click(saveButton());

        const auto shown = shownBox();
        EXPECT_TRUE(shown.visible);
        EXPECT_EQ(shown.title, "ROOM NOT SAVED");
        EXPECT_EQ(shown.message, roomNotSavedMessage);
        EXPECT_EQ(shown.confirm, "OK");
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(room.getRoomId().get(), alpha);
        EXPECT_EQ(room.getName().get(), "Alpha");
        EXPECT_EQ(roomValues(), studioValues);
        EXPECT_EQ(gestureNamesInModel(), std::vector<std::string>{"Swoosh"});
        EXPECT_EQ(room.getGestureCollection().getSelection().get(), std::optional<std::uint64_t>(0));
        EXPECT_EQ(roomFolderNames(), std::vector<std::string>{alpha}) << "no half-made room is left";
        if (c.openRoomFileWritten)
        {
            EXPECT_EQ(gestureNamesIn(readRoomFile(alpha)), std::vector<std::string>{"Swoosh"});
        }
        EXPECT_EQ(watcher.changes, 0) << "the open room's gestures were taken away and put back";

        // The form still holds what the user entered, ready for another try.
        answer(true);
        EXPECT_EQ(nameEditor().getText(), "Beta");
        EXPECT_EQ(sizePresetBox().getText(), "Cathedral");
    }
}

TEST_F(RoomComponentTest, ChangingARoomWithGesturesAsksFirstAndOnlyContinueSaves)
{
    const auto alpha = openNewRoom("Alpha");
    room.addGesture("Swoosh", 60);
    pickFromRoomMenu(3);
    typeInto(slider("width"), "8");

    click(saveButton());
    auto shown = shownBox();
    EXPECT_TRUE(shown.visible);
    EXPECT_EQ(shown.title, "CHANGE ROOM PROPERTIES?");
    EXPECT_EQ(shown.message,
              "Are you sure you want to change the room properties? This triggers the re-rendering "
              "of all gestures and may take a while.");
    EXPECT_EQ(shown.confirm, "Continue");
    EXPECT_EQ(shown.cancel, "Cancel");
    EXPECT_FALSE(preview().isVisible());

    answer(false);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(preview().isVisible());
    EXPECT_EQ(room.getWidth().get(), 6.0f) << "the question's Cancel saves nothing";

    click(saveButton());
    answer(true);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(room.getWidth().get(), 8.0f);
    EXPECT_EQ(room.getRoomId().get(), alpha);
    EXPECT_EQ(jsonValues(readRoomFile(alpha))[0], 8.0f);
    EXPECT_EQ(gestureNamesIn(readRoomFile(alpha)), std::vector<std::string>{"Swoosh"});
}

TEST_F(RoomComponentTest, DeleteRoomOpensAnotherRoomAndAsksForANewOneWhenNoneIsLeft)
{
    const auto beta = storeRoomElsewhere("Beta");
    const auto alpha = openNewRoom("Alpha");

    pickFromRoomMenu(4);
    EXPECT_EQ(roomFolderNames(), std::vector<std::string>{beta});
    EXPECT_EQ(room.getRoomId().get(), beta);
    EXPECT_EQ(room.getName().get(), "Beta");
    EXPECT_FALSE(editor->isVisible());

    roomMode->set(core::RoomMode::RoomSettings);
    pickFromRoomMenu(4);
    EXPECT_TRUE(roomFolderNames().empty());
    EXPECT_FALSE(room.getRoomId().get().has_value());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(headerTitle().getText(), "NEW ROOM");
    EXPECT_EQ(nameEditor().getText(), "");
    EXPECT_FALSE(cancelButton().isEnabled());
    EXPECT_FALSE(headerCloseButton().isEnabled()) << "no way out but a new room";
    (void)alpha;
}

// A slider takes whatever a mouse, a wheel or a typed text gives it; with a parser that reads
// "nan" as a number (as strtod does) a malformed text would otherwise put NaN into the room.
TEST_F(RoomComponentTest, NoNonFiniteValueReachesThePreviewOrTheRoom)
{
    struct Case
    {
        const char* text;
        bool strtodParser;
        bool keepsValue; // otherwise it lands on a range end
    };
    const Case cases[] = {
        {"nan", true, true},   {"-nan", true, true},     {"nan m", true, true},
        {"inf", true, false},  {"-inf", true, false},    {"1e999", true, false},
        {"nan", false, false}, {"-1e999", false, false}, {"", false, false},
    };
    const auto alpha = openNewRoom("Alpha");
    pickFromRoomMenu(3);
    for (const auto* name : roomSliderNames)
    {
        auto& s = slider(name);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(name) + " typed '" + c.text + "'" + (c.strtodParser ? " (strtod)" : ""));
            s.valueFromTextFunction = nullptr;
            if (c.strtodParser)
                s.valueFromTextFunction = [](const juce::String& t) { return std::strtod(t.toRawUTF8(), nullptr); };
            const double before = s.getValue();
            typeInto(s, c.text);
            wheelOver(s, -0.01f);
            for (const auto value : sliderValues())
                EXPECT_TRUE(std::isfinite(value));
            if (c.keepsValue)
            {
                EXPECT_LT(std::abs(s.getValue() - before), 0.2 * (s.getMaximum() - s.getMinimum()));
            }
            for (const auto metres : previewSize())
                EXPECT_TRUE(std::isfinite(metres) && metres >= 1.0f && metres <= 30.0f);
        }
        s.valueFromTextFunction = nullptr;
    }

    click(saveButton());
    EXPECT_FALSE(editor->isVisible());
    const auto saved = jsonValues(readRoomFile(alpha));
    const auto values = roomValues();
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        EXPECT_TRUE(std::isfinite(values[i]));
        EXPECT_NEAR(saved[i], values[i], 1e-4f * std::abs(values[i]));
        EXPECT_EQ(values[i], static_cast<float>(slider(roomSliderNames[i]).getValue()));
    }
}

TEST_F(RoomComponentTest, ShowingComesToTheFrontWithoutTakingTheKeyboardFocus)
{
    juce::Component window;
    juce::TextEditor elsewhere;
    window.setBounds(0, 0, 960, 700);
    window.addChildComponent(*editor);
    window.addAndMakeVisible(elsewhere);
    elsewhere.setBounds(10, 10, 100, 24);
    window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    window.setVisible(true);
    elsewhere.grabKeyboardFocus();
    pump();
    ASSERT_TRUE(elsewhere.hasKeyboardFocus(false));

    editor->setShown(true);

    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(window.getIndexOfChildComponent(editor.get()), window.getNumChildComponents() - 1);
    EXPECT_TRUE(elsewhere.hasKeyboardFocus(false));
    editor->setShown(false);
    EXPECT_FALSE(editor->isVisible());
    window.removeChildComponent(editor.get());
    window.removeFromDesktop();
}
} // namespace
