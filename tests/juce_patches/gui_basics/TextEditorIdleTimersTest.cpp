// A text editor costs nothing while it waits without the keyboard focus: its caret's blink timer
// rests until the editor has the focus again, and it keeps no global mouse listener (which makes
// the desktop poll the mouse position ten times a second) unless clicks outside it are to
// dismiss the virtual keyboard. The caret still blinks in the editor that has the focus, and
// comes back when the focus returns.
#include "support/ArmedTimers.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <limits>

namespace
{

using orvela_patch_tests::aQuietStretchComes;
using orvela_patch_tests::aTimerWasArmedDuring;
using orvela_patch_tests::pump;

juce::CaretComponent* findCaret(juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (auto* caret = dynamic_cast<juce::CaretComponent*>(child))
            return caret;
        if (auto* caret = findCaret(*child))
            return caret;
    }
    return nullptr;
}

// How often the caret of editor shows or hides while the message loop runs for the given time, or
// until it has done so `enough` times.
int caretBlinksDuring(juce::TextEditor& editor, int milliseconds, int enough = std::numeric_limits<int>::max())
{
    auto* caret = findCaret(editor);
    if (caret == nullptr)
        return -1;
    int changes = 0;
    bool shown = caret->isVisible();
    for (int waited = 0; waited < milliseconds && changes < enough; waited += 20)
    {
        pump(20);
        if (caret->isVisible() != shown)
        {
            shown = !shown;
            ++changes;
        }
    }
    return changes;
}

// How long no timer may be armed before the editors count as settled.
constexpr int kSettleStretchMs = 300;

// A caret that blinks shows or hides a few times a second; on a loaded machine its timer comes
// late, so it gets many periods to do so twice: only a caret that stopped blinking fails.
constexpr int kBlinksWanted = 2;
constexpr int kBlinkWaitMs = 20000;

class TextEditorIdleTimers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setBounds(100, 100, 300, 120);
        for (auto* editor : {&first, &second})
        {
            window.addAndMakeVisible(*editor);
            editor->setText("some text", false);
        }
        first.setBounds(10, 10, 280, 30);
        second.setBounds(10, 60, 280, 30);
        window.setWantsKeyboardFocus(true);
        window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        window.setVisible(true);
        ASSERT_NE(window.getPeer(), nullptr);
        // The window takes the display's focus. The framework hands the keyboard focus to the
        // window itself whenever it handles the display's word that the window has it, which
        // can come a while after the window asked; so the first editor holds the focus, with
        // its caret drawing, until that has happened, and then the window takes it back. Then
        // both carets have been placed, the first paints are done, and the window's image has
        // been given back (3 s after the last paint, later on a loaded machine).
        for (int waited = 0; !first.hasKeyboardFocus(false) && waited < 20000; waited += 20)
        {
            first.grabKeyboardFocus();
            pump(20);
        }
        pump(1500);
        window.grabKeyboardFocus();
        first.moveCaretToEnd();
        second.moveCaretToEnd();
        ASSERT_TRUE(aQuietStretchComes(kSettleStretchMs)) << "a timer kept running after the focus went to the window";
        ASSERT_TRUE(window.hasKeyboardFocus(false));
    }

    void TearDown() override { window.removeFromDesktop(); }

    void mouseDownAt(juce::Point<int> position)
    {
        auto* peer = window.getPeer();
        const auto time = juce::Time::currentTimeMillis();
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, position.toFloat(),
                               juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                               juce::MouseInputSource::defaultOrientation, time);
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, position.toFloat(),
                               juce::ModifierKeys::noModifiers, juce::MouseInputSource::defaultPressure,
                               juce::MouseInputSource::defaultOrientation, time + 1);
    }

    juce::Component window;
    juce::TextEditor first;
    juce::TextEditor second;
};

// Looked at, not timed: with neither editor focused no timer is left armed (the caret's blink
// and the desktop's mouse poll each kept one running), so nothing wakes the process.
constexpr int kEditorStretchMs = 1000;

TEST_F(TextEditorIdleTimers, EditorsWithoutTheFocusWakeNoThread)
{
    ASSERT_FALSE(first.hasKeyboardFocus(false));
    ASSERT_FALSE(second.hasKeyboardFocus(false));
    EXPECT_FALSE(aTimerWasArmedDuring(kEditorStretchMs));
}

TEST_F(TextEditorIdleTimers, TheCaretBlinksOnlyWithTheFocusAndComesBackWithIt)
{
    first.grabKeyboardFocus();
    EXPECT_EQ(caretBlinksDuring(first, kBlinkWaitMs, kBlinksWanted), kBlinksWanted);

    second.grabKeyboardFocus();
    EXPECT_EQ(caretBlinksDuring(second, kBlinkWaitMs, kBlinksWanted), kBlinksWanted);
    ASSERT_NE(findCaret(first), nullptr);
    EXPECT_FALSE(findCaret(first)->isVisible());
    // Looked at, not timed: a caret without the focus never shows while another blinks twice.
    EXPECT_EQ(caretBlinksDuring(first, 800), 0);

    first.grabKeyboardFocus();
    EXPECT_EQ(caretBlinksDuring(first, kBlinkWaitMs, kBlinksWanted), kBlinksWanted);

    // With the focus on neither editor, nothing is left to wake the process once the window's
    // image has been given back (3 s after the caret's last paint).
    window.grabKeyboardFocus();
    EXPECT_TRUE(aQuietStretchComes(kEditorStretchMs));
}

TEST_F(TextEditorIdleTimers, ClicksOutsideStillDismissTheVirtualKeyboardWhenAskedTo)
{
    EXPECT_TRUE(first.isTextInputActive());

    first.setClicksOutsideDismissVirtualKeyboard(true);
    EXPECT_FALSE(first.isTextInputActive()) << "no click in the editor yet";
    mouseDownAt(first.getBounds().getCentre());
    EXPECT_TRUE(first.isTextInputActive());
    mouseDownAt(second.getBounds().getCentre());
    EXPECT_FALSE(first.isTextInputActive());
    mouseDownAt(first.getBounds().getCentre());
    EXPECT_TRUE(first.isTextInputActive());

    first.setClicksOutsideDismissVirtualKeyboard(false);
    mouseDownAt(second.getBounds().getCentre());
    EXPECT_TRUE(first.isTextInputActive());
}

} // namespace
