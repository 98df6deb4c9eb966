/*
 * Opens, closes and reopens editors over real processors and checks what belongs to the processor
 * and what to the editor. The open room, its gestures, the selection and the view mode outlast an
 * editor; the keyboard's visible range doesn't. Rooms pass between processors through saved state,
 * and the number of room folders on disk shows whether an editor created one it shouldn't have.
 * Each test has its own temporary home, so those counts start afresh.
 */
#include "PluginEditorTestSupport.h"

#include "core/model/RoomModel.h"
#include "editor/shell/MainComponent.h"
#include "editor/shell/OrvelaLookAndFeel.h"
#include "editor/shell/overlays/RoomInUseComponent.h"
#include "editor/views/observe/ObserveComponent.h"
#include "uicore/keyboard/KeyboardView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Editors opened and closed over real processors, as hosts and the standalone program do: which
// room an editor opens, and what survives an editor.
namespace
{
using qv::orvela::PluginEditor;
using qv::orvela::PluginProcessor;
using qv::orvela::core::ViewMode;
using qv::orvela::test::findChild;
using qv::orvela::test::isWithin;
using qv::orvela::test::makeProcessor;
using qv::orvela::test::roomFolders;

// The wrapper type tells the processor whether it runs in a host or as its own program. The
// look-and-feel test depends on that difference.
constexpr auto plugIn = juce::AudioProcessor::wrapperType_VST3;
constexpr auto standalone = juce::AudioProcessor::wrapperType_Standalone;

// The home is a member, while processors and editors are locals of the test bodies, so they are
// destroyed before it.
class PluginEditorLifecycle : public ::testing::Test
{
protected:
    // Builds the editor directly, without createEditorIfNeeded, so JUCE doesn't record it as the
    // processor's active editor and a plain reset is enough to close it.
    static std::unique_ptr<PluginEditor> openEditor(PluginProcessor& processor)
    {
        return std::make_unique<PluginEditor>(processor);
    }

    // Returns a copy, so the id can still be compared after its processor is gone, as the restore
    // test does.
    static std::optional<std::string> openRoom(PluginProcessor& processor)
    {
        return processor.getRoomModel().getRoomId().get();
    }

    // Searches depth first, testing each child before its descendants, and returns the first
    // match. The parent itself isn't tested; null means there is no keyboard view below it.
    static qv::uicore::KeyboardView* findKeyboard(juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* keyboard = dynamic_cast<qv::uicore::KeyboardView*>(child))
                return keyboard;
            if (auto* inside = findKeyboard(*child))
                return inside;
        }
        return nullptr;
    }

    // False means either hidden or absent, so a test that needs the overlay itself must look it up
    // and check for null.
    static bool roomInUseShown(PluginEditor& editor)
    {
        auto* overlay = findChild<qv::orvela::RoomInUseComponent>(editor);
        return overlay != nullptr && overlay->isVisible();
    }

    qv::orvela::test::TemporaryHome home;
};

TEST_F(PluginEditorLifecycle, TheProcessorCreatesThePluginEditor)
{
    qv::orvela::test::skipFirstStart();
    auto processor = makeProcessor(plugIn);
    std::unique_ptr<juce::AudioProcessorEditor> editor(processor->createEditorIfNeeded());
    ASSERT_NE(dynamic_cast<PluginEditor*>(editor.get()), nullptr) << "the generic editor came back";
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(0, 0, 960, 700));
    EXPECT_FALSE(editor->isResizable());
    // The processor must drop its pointer to the active editor before the editor is deleted, which
    // happens when the test ends. The editor is declared after the processor and so goes first.
    processor->editorBeingDeleted(editor.get());
}

// The one test here that doesn't call skipFirstStart, so the first editor adds the room and its
// five gestures. The second must find them: a repeat would show as ten gestures or a second
// folder.
TEST_F(PluginEditorLifecycle, AFirstStartOpensMyFirstRoomWithTheDemoGesturesOnce)
{
    auto processor = makeProcessor(standalone);
    auto editor = openEditor(*processor);
    const auto roomId = openRoom(*processor);
    ASSERT_TRUE(roomId.has_value());
    auto& room = processor->getRoomModel();
    EXPECT_EQ(room.getName().get(), "My First Room");
    EXPECT_EQ(roomFolders().size(), 1u);
    EXPECT_NE(qv::orvela::test::readRoomFile(*roomId).find("\"My First Room\""), std::string::npos);
    EXPECT_EQ(room.getGestureCount(), 5u) << "the demo gestures were not added";

    // Closing comes first because assigning directly would build the new editor while the old one
    // still existed.
    editor.reset();
    editor = openEditor(*processor);
    EXPECT_EQ(openRoom(*processor), roomId);
    EXPECT_EQ(room.getGestureCount(), 5u);
    EXPECT_EQ(roomFolders().size(), 1u);
}

TEST_F(PluginEditorLifecycle, AReopenedEditorIsBuiltAfreshOnTheValuesTheLastOneLeft)
{
    qv::orvela::test::skipFirstStart();
    auto processor = makeProcessor(plugIn);
    auto& room = processor->getRoomModel();
    auto& state = processor->getEditorState();
    auto editor = openEditor(*processor);
    const auto roomId = openRoom(*processor);
    ASSERT_TRUE(roomId.has_value());
    room.addGesture("One", 60);
    room.addGesture("Two", 62);
    room.addGesture("Three", 64);
    // Indices count from 0, so this selects "Two".
    room.getSelectedIndex().set(std::uint64_t{1});
    state.viewMode->set(ViewMode::Observe);
    auto* keyboard = findKeyboard(*editor);
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->getFirstVisibleKey(), 45);
    // Moves the range well away from its start at 45. With 48 keys in view, 80 is the highest
    // start that fits: it ends at 127, the top MIDI note.
    keyboard->setFirstVisibleKey(80);
    // The keyboard pointer dangles from here on, so it is looked up again in the new editor.
    editor.reset();

    editor = openEditor(*processor);
    EXPECT_EQ(openRoom(*processor), roomId);
    EXPECT_EQ(roomFolders().size(), 1u);
    EXPECT_EQ(room.getSelectedIndex().get(), std::optional<std::uint64_t>(1));
    auto* editView = findChild<qv::orvela::MainComponent>(*editor);
    auto* observeView = findChild<qv::orvela::ObserveComponent>(*editor);
    ASSERT_NE(editView, nullptr);
    ASSERT_NE(observeView, nullptr);
    EXPECT_TRUE(observeView->isVisible());
    EXPECT_FALSE(editView->isVisible());
    // The key window is the editor's own: a new editor centres it on A4 again.
    keyboard = findKeyboard(*editor);
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->getFirstVisibleKey(), 45);
    // Keys 45 to 92 make 48, with A4 (69) having 24 below it and 23 above.
    EXPECT_EQ(keyboard->getLastVisibleKey(), 92);

    // The new editor's presenters follow the processor's values; the old ones are gone.
    state.viewMode->set(ViewMode::Edit);
    // Checked straight after the set, with no message loop run in between, so the views must
    // follow the value at once.
    EXPECT_TRUE(editView->isVisible());
    EXPECT_FALSE(observeView->isVisible());
    state.roomInUse->set(true);
    EXPECT_TRUE(roomInUseShown(*editor));
    state.roomInUse->set(false);
    EXPECT_FALSE(roomInUseShown(*editor));
}

// The first processor and its editor stay alive throughout, so the room is still held when the
// second processor, given the same saved state, opens its editor.
TEST_F(PluginEditorLifecycle, ASecondProcessorOnTheOpenRoomShowsTheRoomInUseOverlayAtOnce)
{
    qv::orvela::test::skipFirstStart();
    auto first = makeProcessor(plugIn);
    auto firstEditor = openEditor(*first);
    const auto roomId = openRoom(*first);
    ASSERT_TRUE(roomId.has_value());

    auto second = makeProcessor(plugIn);
    const auto state = qv::orvela::test::savedState(*first);
    second->setStateInformation(state.data(), static_cast<int>(state.size()));
    auto secondEditor = openEditor(*second);

    EXPECT_TRUE(roomInUseShown(*secondEditor));
    auto* overlay = findChild<qv::orvela::RoomInUseComponent>(*secondEditor);
    ASSERT_NE(overlay, nullptr);
    // getComponentAt finds nothing in an invisible component, and an editor outside a window isn't
    // visible until told so.
    secondEditor->setVisible(true); // as the host's window shows it
    // The point is the middle of the 30 px header. The hit must be the overlay or something inside
    // it.
    EXPECT_TRUE(isWithin(secondEditor->getComponentAt(480, 15), *overlay)) << "the header is not covered";
    EXPECT_FALSE(roomInUseShown(*firstEditor));
    EXPECT_EQ(openRoom(*second), roomId) << "the second instance opened another room";
    EXPECT_EQ(roomFolders().size(), 1u) << "a room was created for the second instance";
}

// The inner block destroys the first processor, leaving only the state bytes and the room id. If
// it still held the room, the restored editors would show the room-in-use overlay.
TEST_F(PluginEditorLifecycle, RestoringASavedStateThenOpeningTheEditorOpensThatRoomAndCreatesNone)
{
    qv::orvela::test::skipFirstStart();
    std::string state;
    std::optional<std::string> savedRoom;
    {
        auto processor = makeProcessor(plugIn);
        auto editor = openEditor(*processor);
        savedRoom = openRoom(*processor);
        processor->getRoomModel().addGesture("Kept", 67);
        editor.reset();
        state = qv::orvela::test::savedState(*processor);
    }
    ASSERT_TRUE(savedRoom.has_value());
    ASSERT_EQ(roomFolders().size(), 1u);

    // Each round's editor and processor are gone before the next begins, so both wrapper types
    // find the room free.
    for (const auto type : {plugIn, standalone})
    {
        auto processor = makeProcessor(type);
        processor->setStateInformation(state.data(), static_cast<int>(state.size()));
        auto editor = openEditor(*processor);
        EXPECT_EQ(openRoom(*processor), savedRoom);
        EXPECT_EQ(processor->getRoomModel().getGestureCount(), 1u);
        EXPECT_EQ(roomFolders().size(), 1u) << "the editor created a room over the restored one";
        EXPECT_FALSE(roomInUseShown(*editor));
    }
}

TEST_F(PluginEditorLifecycle, OnlyTheStandaloneMakesItsLookAndFeelTheDesktopDefaultAndEveryEditorLetsGo)
{
    qv::orvela::test::skipFirstStart();
    const struct
    {
        juce::AudioProcessor::WrapperType type;
        bool becomesDefault;
    } cases[] = {{standalone, true}, {plugIn, false}};

    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::AudioProcessor::getWrapperTypeDescription(c.type));
        auto processor = makeProcessor(c.type);
        // Taken before the editor exists, as the standalone's editor replaces the default while it
        // is being built.
        auto* defaultBefore = &juce::LookAndFeel::getDefaultLookAndFeel();
        auto editor = openEditor(*processor);
        auto* editorLook = &editor->getLookAndFeel();
        // One comparison serves both cases: the default must be the editor's look for the
        // standalone and must not be for the plug-in.
        EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel() == editorLook, c.becomesDefault);
        editor.reset();
        // Tests the type, not the address, so no instance of this look may remain the default once
        // the editor is closed.
        EXPECT_EQ(dynamic_cast<qv::orvela::OrvelaLookAndFeel*>(&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
        // The plug-in case is stricter: the very same default object must still be in place.
        if (!c.becomesDefault)
        {
            EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), defaultBefore);
        }
    }
}

} // namespace
