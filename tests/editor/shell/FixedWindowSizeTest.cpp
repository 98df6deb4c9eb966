// The standalone program's window, held at the size that frames the fixed-size editor: put back
// after a change from outside, with the editor inside never squeezed; and the editor's own limits,
// which a host reads.
#include "PluginEditorTestSupport.h"

#include "editor/shell/FixedWindowSize.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using qv::orvela::FixedWindowSize;
using qv::orvela::PluginEditor;

void pumpWindowMessages(int milliseconds = 50)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

/** A window like the standalone program's: a document window that is not resizable, with the
    content in it, on the desktop. */
class FramedWindow : public juce::DocumentWindow
{
public:
    explicit FramedWindow(juce::Component& content)
        : juce::DocumentWindow("Framed", juce::Colours::black, juce::DocumentWindow::closeButton)
    {
        setContentNonOwned(&content, true);
        setResizable(false, false);
        setTopLeftPosition(60, 60);
        addToDesktop(getDesktopWindowStyleFlags());
        setVisible(true);
    }
    ~FramedWindow() override { clearContentComponent(); }
    void closeButtonPressed() override {}
};

TEST(FixedWindowSize, PutsTheWindowBackToTheSizeThatFramesItsContent)
{
    juce::Component content;
    content.setSize(320, 200);
    FramedWindow window(content);
    const auto frame = window.getContentComponentBorder();
    const juce::Rectangle<int> fixed(window.getX(), window.getY(), 320 + frame.getLeftAndRight(),
                                     200 + frame.getTopAndBottom());
    FixedWindowSize keeper(content, 320, 200);
    keeper.attach();
    EXPECT_EQ(keeper.getFixedWindowBounds(), fixed);

    for (const auto& outside : {juce::Rectangle<int>(60, 60, 200, 120), juce::Rectangle<int>(60, 60, 900, 700)})
    {
        SCOPED_TRACE(outside.toString());
        window.setBounds(outside); // as a window manager or a script would
        pumpWindowMessages();
        EXPECT_EQ(window.getBounds(), fixed);
        EXPECT_EQ(content.getBounds().getWidth(), 320);
        EXPECT_EQ(content.getBounds().getHeight(), 200);
    }
    window.setTopLeftPosition(90, 70); // moving is the user's business
    pumpWindowMessages();
    EXPECT_EQ(window.getPosition(), juce::Point<int>(90, 70));
    EXPECT_EQ(window.getBounds().getWidth(), fixed.getWidth());
}

TEST(FixedWindowSize, LeavesAComponentWithoutAFrameAlone)
{
    juce::Component content;
    content.setSize(320, 200);
    FixedWindowSize keeper(content, 320, 200);
    keeper.attach(); // the content is its own top level: nothing to hold
    EXPECT_TRUE(keeper.getFixedWindowBounds().isEmpty());
    content.setSize(100, 80);
    pumpWindowMessages();
    EXPECT_EQ(content.getWidth(), 100);
}

// The window grew and shrank with requests from outside, and the editor reflowed with it.
TEST(FixedWindowSize, TheStandaloneEditorKeepsItsWindowAndItsSize)
{
    qv::orvela::test::TemporaryHome home;
    qv::orvela::test::skipFirstStart();
    auto processor = qv::orvela::test::makeProcessor(juce::AudioProcessor::wrapperType_Standalone);
    auto editor = std::make_unique<PluginEditor>(*processor);
    {
        FramedWindow window(*editor);
        pumpWindowMessages();
        const auto fixed = window.getBounds();
        window.setSize(700, 500);
        pumpWindowMessages(100);
        EXPECT_EQ(window.getBounds(), fixed);
        EXPECT_EQ(editor->getWidth(), PluginEditor::editorWidth);
        EXPECT_EQ(editor->getHeight(), PluginEditor::editorHeight);
    }
    editor.reset();
}

TEST(FixedWindowSize, AHostIsToldTheEditorsOneSize)
{
    qv::orvela::test::TemporaryHome home;
    qv::orvela::test::skipFirstStart();
    auto processor = qv::orvela::test::makeProcessor(juce::AudioProcessor::wrapperType_VST3);
    PluginEditor editor(*processor);
    EXPECT_FALSE(editor.isResizable());
    auto* limits = editor.getConstrainer();
    ASSERT_NE(limits, nullptr);
    EXPECT_EQ(limits->getMinimumWidth(), PluginEditor::editorWidth);
    EXPECT_EQ(limits->getMaximumWidth(), PluginEditor::editorWidth);
    EXPECT_EQ(limits->getMinimumHeight(), PluginEditor::editorHeight);
    EXPECT_EQ(limits->getMaximumHeight(), PluginEditor::editorHeight);
    auto squeezed = juce::Rectangle<int>(0, 0, 700, 500);
    limits->checkBounds(squeezed, editor.getBounds(), {}, false, false, true, true);
    EXPECT_EQ(squeezed.getWidth(), PluginEditor::editorWidth);
    EXPECT_EQ(squeezed.getHeight(), PluginEditor::editorHeight);
}

} // namespace
