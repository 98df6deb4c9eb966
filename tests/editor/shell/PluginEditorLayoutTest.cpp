/*
 * Compares the geometry, colours and visibility of an editor's children with fixed numbers. A
 * single processor and editor serve the whole suite, so a test starts from what earlier ones left;
 * only the size is put back in between. Children are looked up by type, and the lookups throw when
 * nothing is found. The layout table drives the resizing test, while the painting and keyboard
 * tests rely on the 960 by 700 layout being in force.
 */
#include "PluginEditorTestSupport.h"

#include "editor/panels/keys/KeyRangeStripComponent.h"
#include "editor/panels/room/RoomComponent.h"
#include "editor/panels/trim/TrimComponent.h"
#include "editor/shell/MainComponent.h"
#include "editor/shell/header/HeaderComponent.h"
#include "editor/shell/overlays/ConfirmationComponent.h"
#include "editor/shell/overlays/RoomInUseComponent.h"
#include "editor/shell/overlays/SessionRoomPanelComponent.h"
#include "editor/shell/status/TooltipAreaComponent.h"
#include "editor/views/observe/ObserveComponent.h"
#include "uicore/GuiTestSupport.h"
#include "uicore/keyboard/KeyboardView.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>

namespace
{
using qv::orvela::PluginEditor;
using qv::orvela::PluginProcessor;
using qv::orvela::test::findChild;
using Rect = juce::Rectangle<int>;

// One editor for the whole suite: neither the layout nor the keyboard's set-up depends on the
// room, and a processor is not free to build.
class PluginEditorLayout : public ::testing::Test
{
protected:
    // The editor takes a reference to the processor, so the processor must be built first. The
    // temporary home and the first-start setting come before both, so that they are in place when
    // the processor and editor start.
    static void SetUpTestSuite()
    {
        home = std::make_unique<qv::orvela::test::TemporaryHome>();
        qv::orvela::test::skipFirstStart();
        processor = qv::orvela::test::makeProcessor(juce::AudioProcessor::wrapperType_VST3);
        editor = std::make_unique<PluginEditor>(*processor);
    }

    // Undoes the set-up in reverse: the editor goes while the processor it refers to still exists,
    // and the home goes last. Left to themselves, these static pointers would live until the
    // program exits.
    static void TearDownTestSuite()
    {
        editor.reset();
        processor.reset();
        home.reset();
    }

    // The table test ends at 0 x 0 on the shared editor. Without this reset, a later test that
    // reads pixels or the keyboard's height would find nothing to measure.
    void TearDown() override { editor->setSize(PluginEditor::editorWidth, PluginEditor::editorHeight); }

    // Throws instead of returning null, so a missing child is reported as a failed test, not a
    // null dereference. A fatal gtest assertion can't be used here, because it needs a function
    // that returns void.
    template <typename T>
    static T& child()
    {
        auto* found = findChild<T>(*editor);
        if (found == nullptr)
            throw std::runtime_error("the editor has no such child");
        return *found;
    }

    // The search starts at the keyboard area, not at the editor, so a keyboard view placed
    // anywhere else doesn't count.
    static qv::uicore::KeyboardView& keyboardView()
    {
        auto* view = findChild<qv::uicore::KeyboardView>(child<qv::orvela::TooltipAreaComponent>());
        if (view == nullptr)
            throw std::runtime_error("the keyboard area holds no keyboard view");
        return *view;
    }

    static inline std::unique_ptr<qv::orvela::test::TemporaryHome> home;
    static inline std::unique_ptr<PluginProcessor> processor;
    static inline std::unique_ptr<PluginEditor> editor;
};

// One row of the table: the size to give the editor and the bounds each child must then report,
// relative to its parent. The rectangles are written out, not computed, so the test doesn't repeat
// the layout's own arithmetic.
struct EditorLayoutCase
{
    const char* what;
    int width;
    int height;
    Rect header;
    Rect keyStrip;
    Rect keyboardArea;
    Rect mainViews;
};

// Lets PrintToString name the failing row, such as "the fixed size (960 x 700)"; without it gtest
// would dump the struct's bytes.
std::ostream& operator<<(std::ostream& os, const EditorLayoutCase& c)
{
    return os << c.what << " (" << c.width << " x " << c.height << ")";
}

// The header takes up to 30 px from the top, the bottom block up to 87 px of what is left (the
// strip up to 17, a gap up to 6, the keyboard the rest), and the main views what remains less a
// 6 px margin all round. The overlays always cover the whole editor.
const EditorLayoutCase layoutCases[] = {
    {"the fixed size", 960, 700, {0, 0, 960, 30}, {6, 613, 948, 17}, {0, 636, 960, 64}, {6, 36, 948, 571}},
    {"lower than the header", 960, 20, {0, 0, 960, 20}, {6, 20, 948, 0}, {0, 20, 960, 0}, {6, 26, 948, 0}},
    {"the bottom block partly filled", 960, 50, {0, 0, 960, 30}, {6, 30, 948, 17}, {0, 50, 960, 0}, {6, 36, 948, 0}},
    {"header and bottom block exactly", 960, 117, {0, 0, 960, 30}, {6, 30, 948, 17}, {0, 53, 960, 64}, {6, 36, 948, 0}},
    {"the views' margins still empty", 960, 129, {0, 0, 960, 30}, {6, 42, 948, 17}, {0, 65, 960, 64}, {6, 36, 948, 0}},
    {"one pixel for the views", 960, 130, {0, 0, 960, 30}, {6, 43, 948, 17}, {0, 66, 960, 64}, {6, 36, 948, 1}},
    {"narrower than the side margins", 8, 700, {0, 0, 8, 30}, {6, 613, 0, 17}, {0, 636, 8, 64}, {6, 36, 0, 571}},
    {"no size at all", 0, 0, {0, 0, 0, 0}, {6, 0, 0, 0}, {0, 0, 0, 0}, {6, 6, 0, 0}},
};

// Uses plain numbers instead of the editor's own constants, so a change to those constants fails
// here.
TEST_F(PluginEditorLayout, OpensAtTheFixedSizeAndIsNotResizable)
{
    EXPECT_EQ(editor->getWidth(), 960);
    EXPECT_EQ(editor->getHeight(), 700);
    EXPECT_FALSE(editor->isResizable());
}

// At 700 high the header takes 30 and the bottom block starts at 700 - 87 = 613: strip 613 to 630,
// gap to 636, keyboard 64. The views get 30 to 613 less 6 at each end, so y 36 and height 571. At
// 50 high only 20 are left below the header: the strip takes 17, the gap 3 and the keyboard none.
TEST_F(PluginEditorLayout, PlacesEveryChildByTheLayoutTable)
{
    for (const auto& c : layoutCases)
    {
        SCOPED_TRACE(::testing::PrintToString(c));
        editor->setSize(c.width, c.height);
        const Rect whole(0, 0, c.width, c.height);
        EXPECT_EQ(child<qv::orvela::HeaderComponent>().getBounds(), c.header);
        EXPECT_EQ(child<qv::orvela::KeyRangeStripComponent>().getBounds(), c.keyStrip);
        EXPECT_EQ(child<qv::orvela::TooltipAreaComponent>().getBounds(), c.keyboardArea);
        // Bounds are relative to the parent, so the view starts at 0, 0 in the keyboard area,
        // whatever the area's own position.
        EXPECT_EQ(keyboardView().getBounds(), Rect(0, 0, c.keyboardArea.getWidth(), c.keyboardArea.getHeight()));
        EXPECT_EQ(child<qv::orvela::MainComponent>().getBounds(), c.mainViews);
        EXPECT_EQ(child<qv::orvela::ObserveComponent>().getBounds(), c.mainViews);
        EXPECT_EQ(child<qv::orvela::RoomComponent>().getBounds(), whole);
        EXPECT_EQ(child<qv::orvela::TrimComponent>().getBounds(), whole);
        EXPECT_EQ(child<qv::orvela::ConfirmationComponent>().getBounds(), whole);
        EXPECT_EQ(child<qv::orvela::RoomInUseComponent>().getBounds(), whole);
        // Unlike the other overlays, this panel leaves the header free: at 700 high it starts at
        // 30 and is 670 high. At 20 high the header fills the editor and the panel's height is 0.
        EXPECT_EQ(child<qv::orvela::SessionRoomPanelComponent>().getBounds(),
                  Rect(0, c.header.getBottom(), c.width, c.height - c.header.getBottom()));
    }
}

// The sample points fit the fixed size only: x 2 lies in the 6 px side margin, y 610 between the
// views' end at 607 and the strip at 613, and y 633 between the strip's end at 630 and the
// keyboard at 636.
TEST_F(PluginEditorLayout, FillsTheGapsBetweenItsChildrenWithTheWindowBackground)
{
    const auto image = qv::test::paintComponent(*editor);
    const juce::Colour background(0xFF0D1016);
    // Left of the edit view, between the edit view and the key strip, between the strip and the keys.
    for (const auto point : {juce::Point<int>(2, 300), juce::Point<int>(480, 610), juce::Point<int>(480, 633)})
        EXPECT_PRED3(qv::test::coloursNear, image.getPixelAt(point.x, point.y), background, 1) << point.toString();
}

TEST_F(PluginEditorLayout, GivesTheKeyboardTheEditorColoursAndLetsTheKeyStripScrollIt)
{
    const struct
    {
        int id;
        juce::uint32 argb;
    } colours[] = {
        {juce::MidiKeyboardComponent::whiteNoteColourId, 0xFFE9E9EC},
        {juce::MidiKeyboardComponent::blackNoteColourId, 0xFF1A1A1D},
        {juce::MidiKeyboardComponent::keySeparatorLineColourId, 0xFFBCBCC2},
        {juce::MidiKeyboardComponent::textLabelColourId, 0xFF888888},
        {qv::uicore::Keyboard::playingKeyColourId, 0x8C7EC8FF},
    };
    // findColour falls back to the look and feel when the component has no colour of its own, so
    // this checks the colour in effect, wherever it was set.
    auto& keys = keyboardView().getKeyboard();
    for (const auto& c : colours)
        EXPECT_EQ(keys.findColour(c.id), juce::Colour(c.argb)) << "colour id 0x" << std::hex << c.id;

    EXPECT_FALSE(keyboardView().getScrollBar().isVisible());
    // Without the scroll bar the keys take the whole keyboard area.
    EXPECT_EQ(keys.getHeight(), 64);
}

// Nothing in this suite changes the view mode, so this is the mode a new processor starts in.
// isVisible reads each component's own flag, which works although the editor is in no window.
TEST_F(PluginEditorLayout, ShowsTheHeaderKeyboardAndStripAndOnlyTheViewTheViewModeNames)
{
    EXPECT_TRUE(child<qv::orvela::HeaderComponent>().isVisible());
    EXPECT_TRUE(child<qv::orvela::TooltipAreaComponent>().isVisible());
    EXPECT_TRUE(child<qv::orvela::KeyRangeStripComponent>().isVisible());
    EXPECT_TRUE(child<qv::orvela::MainComponent>().isVisible());
    EXPECT_FALSE(child<qv::orvela::ObserveComponent>().isVisible());
    EXPECT_FALSE(child<qv::orvela::RoomComponent>().isVisible());
    EXPECT_FALSE(child<qv::orvela::TrimComponent>().isVisible());
    EXPECT_FALSE(child<qv::orvela::ConfirmationComponent>().isVisible());
    EXPECT_FALSE(child<qv::orvela::RoomInUseComponent>().isVisible());
}

// Closing one at a time shows that each callback hides its own panel and leaves the other alone.
// Both end hidden, which matters because the editor is shared and TearDown doesn't restore
// visibility.
TEST_F(PluginEditorLayout, HidesTheRoomAndTrimEditorsWhenTheyAskToClose)
{
    auto& room = child<qv::orvela::RoomComponent>();
    auto& trim = child<qv::orvela::TrimComponent>();
    room.setShown(true);
    trim.setShown(true);
    ASSERT_TRUE(room.onClose && trim.onClose);
    room.onClose();
    EXPECT_FALSE(room.isVisible());
    EXPECT_TRUE(trim.isVisible());
    trim.onClose();
    EXPECT_FALSE(trim.isVisible());
}

} // namespace
