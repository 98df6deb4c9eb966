#include "editor/shell/status/TooltipSourceAdapter.h"
#include "editor/shell/status/TooltipAreaComponent.h"
#include "platform/WatchClockAdapter.h"
#include "support/FrameworkDisplayRequests.h"
#include "uicore/GuiTestSupport.h"
#include "uicore/keyboard/KeyboardView.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using qv::orvela::TooltipAreaComponent;
using qv::orvela::TooltipSourceAdapter;

/** A plain component with a settable tooltip (empty unless given). */
struct TipComponent : juce::Component, juce::SettableTooltipClient
{
    explicit TipComponent(const juce::String& tip = {}) { setTooltip(tip); }
};

/** Records every tooltipChanged text. */
struct RecordingListener : qv::orvela::core::ITooltipSource::Listener
{
    void tooltipChanged(const std::string& text) override
    {
        texts.push_back(text);
        if (onChange)
            onChange();
    }
    std::vector<std::string> texts;
    std::function<void()> onChange;
};

/** A window holding an editor-like scope with an overlay inside it that is a scope of its own:

        window ("window tip")                       outside the editor scope
          editor                                    the outer scope, no tooltip
            header ("header tip")
              headerIcon                            no tooltip of its own
              headerBlank ("")                      an empty tooltip
                headerBlankIcon
            slider ("slider tip")
            overlay                                 the nested scope, no tooltip
              overlayButton ("overlay button tip")
                overlayButtonIcon
          stray ("stray tip")                        a sibling of the editor
*/
struct ScopeTree : ::testing::Test
{
    ScopeTree()
    {
        window.addAndMakeVisible(editor);
        window.addAndMakeVisible(stray);
        editor.addAndMakeVisible(header);
        header.addAndMakeVisible(headerIcon);
        header.addAndMakeVisible(headerBlank);
        headerBlank.addAndMakeVisible(headerBlankIcon);
        editor.addAndMakeVisible(slider);
        editor.addAndMakeVisible(overlay);
        overlay.addAndMakeVisible(overlayButton);
        overlayButton.addAndMakeVisible(overlayButtonIcon);
    }

    std::unique_ptr<TooltipSourceAdapter> makeAdapter(juce::Component& scope)
    {
        return std::make_unique<TooltipSourceAdapter>(scope, [this] { return hovered; });
    }

    /** Moves the mouse and runs one poll of each adapter, as their timers would. */
    void hoverAndTick(juce::Component* component, std::initializer_list<TooltipSourceAdapter*> adapters)
    {
        hovered = component;
        for (auto* adapter : adapters)
            adapter->poll();
    }

    juce::Component* hovered = nullptr;
    TipComponent window{"window tip"};
    juce::Component editor;
    TipComponent header{"header tip"};
    juce::Component headerIcon;
    TipComponent headerBlank{""};
    juce::Component headerBlankIcon;
    TipComponent slider{"slider tip"};
    juce::Component overlay;
    TipComponent overlayButton{"overlay button tip"};
    juce::Component overlayButtonIcon;
    TipComponent stray{"stray tip"};
};

using TooltipSourceAdapterScopes = ScopeTree;

TEST_F(TooltipSourceAdapterScopes, TheInnermostScopeReadsTheTooltipUnderTheMouse)
{
    auto outer = makeAdapter(editor);
    auto inner = makeAdapter(overlay);

    struct Case
    {
        const char* what;
        juce::Component* hovered;
        std::string outerText;
        std::string innerText;
    };
    const Case cases[] = {
        {"a component with a tooltip", &slider, "slider tip", ""},
        {"no tooltip of its own: the parent's", &headerIcon, "header tip", ""},
        {"an empty tooltip: the walk goes on up", &headerBlankIcon, "header tip", ""},
        {"the scope itself, without a tooltip", &editor, "", ""},
        {"inside the nested scope: only the nested adapter", &overlayButtonIcon, "", "overlay button tip"},
        {"the nested scope itself (its dimmed area)", &overlay, "", ""},
        {"above the scope: the walk stops at the scope", &window, "", ""},
        {"outside the scope", &stray, "", ""},
        {"nothing under the mouse", nullptr, "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        hoverAndTick(c.hovered, {outer.get(), inner.get()});
        EXPECT_EQ(outer->getTooltip(), c.outerText);
        EXPECT_EQ(inner->getTooltip(), c.innerText);
    }
}

TEST_F(TooltipSourceAdapterScopes, ListenersHearEachChangeOnceAndNothingWhileIdle)
{
    auto adapter = makeAdapter(editor);
    RecordingListener listener;
    adapter->addListener(&listener);
    adapter->addListener(&listener); // a second registration changes nothing
    adapter->addListener(nullptr);
    EXPECT_TRUE(listener.texts.empty()) << "registering reports nothing; getTooltip gives the current text";

    hoverAndTick(&slider, {adapter.get()});
    for (int tick = 0; tick < 20; ++tick) // the mouse rests over the scope: the polls go on
        adapter->poll();
    hoverAndTick(&headerIcon, {adapter.get()});
    hoverAndTick(&header, {adapter.get()}); // another component, the same text
    hoverAndTick(nullptr, {adapter.get()}); // the mouse leaves the window
    hoverAndTick(nullptr, {adapter.get()});
    hoverAndTick(&stray, {adapter.get()});

    EXPECT_EQ(listener.texts, (std::vector<std::string>{"slider tip", "header tip", ""}));

    adapter->removeListener(&listener);
    hoverAndTick(&slider, {adapter.get()});
    EXPECT_EQ(listener.texts.size(), 3u);
    EXPECT_EQ(adapter->getTooltip(), "slider tip");
}

TEST_F(TooltipSourceAdapterScopes, ATooltipChangingUnderARestingMouseIsReported)
{
    auto adapter = makeAdapter(editor);
    RecordingListener listener;
    adapter->addListener(&listener);

    hoverAndTick(&slider, {adapter.get()});
    slider.setTooltip("new slider tip");
    adapter->poll();
    slider.setTooltip("");
    adapter->poll();

    EXPECT_EQ(listener.texts, (std::vector<std::string>{"slider tip", "new slider tip", ""}));
}

TEST_F(TooltipSourceAdapterScopes, AListenerRemovedDuringANotificationIsNotCalled)
{
    auto adapter = makeAdapter(editor);
    RecordingListener first, second;
    int calls = 0;
    // Whichever is told first removes both; the other must not be called.
    for (auto* l : {&first, &second})
        l->onChange = [&]
        {
            ++calls;
            adapter->removeListener(&first);
            adapter->removeListener(&second);
        };
    adapter->addListener(&first);
    adapter->addListener(&second);

    hoverAndTick(&slider, {adapter.get()});
    EXPECT_EQ(calls, 1);
}

TEST_F(TooltipSourceAdapterScopes, AScopeIsMarkedOnlyWhileItsAdapterLives)
{
    auto outer = makeAdapter(editor);
    auto inner = makeAdapter(overlay);
    EXPECT_TRUE(overlay.getProperties().contains("orvelaStatusLineScope"));
    EXPECT_TRUE(editor.getProperties().contains("orvelaStatusLineScope"));

    hoverAndTick(&overlayButton, {outer.get(), inner.get()});
    EXPECT_EQ(outer->getTooltip(), "");

    inner.reset();
    EXPECT_FALSE(overlay.getProperties().contains("orvelaStatusLineScope"));
    outer->poll();
    EXPECT_EQ(outer->getTooltip(), "overlay button tip") << "the former nested scope belongs to the outer one again";
}

/** A mouse event over component, as the framework hands it to the mouse listeners of a scope. */
juce::MouseEvent mouseEventOver(juce::Component& component)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {}, {},
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                            now, {}, now, 0, false);
}

TEST_F(TooltipSourceAdapterScopes, PollsEveryHundredMillisecondsOnlyWhileTheMouseIsOverItsOwnPart)
{
    auto outer = makeAdapter(editor);
    auto inner = makeAdapter(overlay);
    EXPECT_FALSE(outer->isPolling()) << "no mouse event yet: nothing polls";
    EXPECT_FALSE(inner->isPolling());

    RecordingListener outerListener, innerListener;
    outer->addListener(&outerListener);
    inner->addListener(&innerListener);

    hovered = &slider;
    outer->mouseEnter(mouseEventOver(slider));
    EXPECT_TRUE(outer->isPolling());
    EXPECT_EQ(TooltipSourceAdapter::pollIntervalMs, 100);
    EXPECT_TRUE(qv::orvela::WatchClockAdapter().isTicking()) << "the polls ride on the shared watch timer";
    EXPECT_TRUE(qv::test::pumpUntil([&] { return !outerListener.texts.empty(); }));
    juce::MessageManager::getInstance()->runDispatchLoopUntil(250);
    EXPECT_TRUE(outer->isPolling()) << "a mouse resting over the scope keeps it polling";

    // Into the nested scope: the outer adapter reports the empty text once and rests, the nested
    // one (which hears the same event) takes over.
    hovered = &overlayButton;
    outer->mouseMove(mouseEventOver(overlayButton));
    inner->mouseMove(mouseEventOver(overlayButton));
    EXPECT_TRUE(qv::test::pumpUntil([&] { return !innerListener.texts.empty() && outerListener.texts.size() == 2; }));
    EXPECT_TRUE(qv::test::pumpUntil([&] { return !outer->isPolling(); }));
    EXPECT_TRUE(inner->isPolling());

    // Out of both: each reports the empty text once and stops.
    hovered = &stray;
    inner->mouseExit(mouseEventOver(overlayButton));
    EXPECT_TRUE(qv::test::pumpUntil([&] { return !inner->isPolling(); }));
    juce::MessageManager::getInstance()->runDispatchLoopUntil(250);

    EXPECT_EQ(outerListener.texts, (std::vector<std::string>{"slider tip", ""}));
    EXPECT_EQ(innerListener.texts, (std::vector<std::string>{"overlay button tip", ""}));
    EXPECT_FALSE(outer->isPolling());
    EXPECT_FALSE(inner->isPolling());
}

/** Moves the mouse over a window: the pointer goes there, and the window's peer hears of it at once,
    as the windowing system would tell it. */
void moveMouse(juce::Component& window, juce::Point<int> position)
{
    juce::Desktop::setMousePosition(window.localPointToGlobal(position));
    window.getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, position.toFloat(), {},
                                       juce::MouseInputSource::defaultPressure,
                                       juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
}

TEST(TooltipSourceAdapter, FollowsTheMainMouseSourceOverAWindow)
{
    TipComponent window{"window tip"};
    TipComponent left{"left tip"};
    juce::Component right;
    TipComponent hiddenOverlay{"overlay tip"};
    TipComponent overlayChild{"overlay child tip"};
    window.setBounds(40, 40, 200, 100);
    left.setBounds(0, 0, 100, 100);
    right.setBounds(100, 0, 100, 100);
    hiddenOverlay.setBounds(0, 0, 200, 100);
    overlayChild.setBounds(0, 0, 200, 100);
    window.addAndMakeVisible(left);
    window.addAndMakeVisible(right);
    window.addChildComponent(hiddenOverlay);
    hiddenOverlay.addAndMakeVisible(overlayChild);
    window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    window.setVisible(true);

    TooltipSourceAdapter adapter(window);
    TooltipSourceAdapter overlayAdapter(hiddenOverlay);
    RecordingListener listener;
    adapter.addListener(&listener);
    EXPECT_FALSE(adapter.isPolling());

    moveMouse(window, {50, 50});
    EXPECT_TRUE(adapter.isPolling()) << "the mouse came in";
    EXPECT_TRUE(qv::test::pumpUntil([&] { return adapter.getTooltip() == "left tip"; })) << adapter.getTooltip();
    moveMouse(window, {150, 50});
    EXPECT_TRUE(qv::test::pumpUntil([&] { return adapter.getTooltip() == "window tip"; })) << adapter.getTooltip();
    EXPECT_FALSE(overlayAdapter.isPolling()) << "a hidden scope is never under the mouse and never polls";
    moveMouse(window, {400, 50}); // out of the window
    EXPECT_TRUE(qv::test::pumpUntil([&] { return adapter.getTooltip().empty(); })) << adapter.getTooltip();
    EXPECT_TRUE(qv::test::pumpUntil([&] { return !adapter.isPolling(); })) << "the mouse left: polling ends";
    juce::MessageManager::getInstance()->runDispatchLoopUntil(250);

    EXPECT_EQ(listener.texts, (std::vector<std::string>{"left tip", "window tip", ""}));
    EXPECT_FALSE(overlayAdapter.isPolling());
    window.removeFromDesktop();
}

// The mouse may rest over the window for hours: each poll then finds what lies where the window's
// own mouse events left the mouse, and never asks the display server where the pointer is (a
// round trip to it, ten times a second, for as long as the mouse rests), while still following
// what changes under the mouse.
TEST(TooltipSourceAdapter, PollsOverARestingMouseWithoutAskingTheDisplayServer)
{
    TipComponent window{"window tip"};
    TipComponent left{"left tip"};
    window.setBounds(40, 40, 200, 100);
    left.setBounds(0, 0, 100, 100);
    window.addAndMakeVisible(left);
    window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    window.setVisible(true);

    TooltipSourceAdapter adapter(window);
    moveMouse(window, {50, 50});
    ASSERT_TRUE(qv::test::pumpUntil([&] { return adapter.getTooltip() == "left tip"; })) << adapter.getTooltip();
    ASSERT_TRUE(adapter.isPolling());

    const auto requestsBefore = qv::testing::frameworkDisplayRequests();
    for (int poll = 0; poll < 10; ++poll)
        adapter.poll();
    left.setTooltip("left tip, changed under the resting mouse");
    adapter.poll();
    left.setVisible(false);
    adapter.poll();
    const auto requests = qv::testing::frameworkDisplayRequests() - requestsBefore;

    EXPECT_EQ(requests, 0u) << "requests to the display server during 12 polls";
    EXPECT_EQ(adapter.getTooltip(), "window tip") << "the hidden component's place shows the window's tooltip";
    EXPECT_TRUE(adapter.isPolling()) << "the mouse still rests over the scope";
    window.removeFromDesktop();
}

/** A component that runs onEnter when the mouse enters it, as a listener of the user's return does. */
struct EnterActionComponent : juce::Component
{
    void mouseEnter(const juce::MouseEvent&) override
    {
        if (onEnter)
            onEnter();
    }
    std::function<void()> onEnter;
};

// A panel may change under the mouse while the framework hands out the mouse's arrival (shown,
// rebuilt or greyed by whoever hears it): the framework then keeps naming the component the mouse
// arrived on until the mouse moves again, and the line must still follow what lies under the
// resting mouse, a button greyed and given back under it included.
TEST(TooltipSourceAdapter, FollowsWhatChangesUnderARestingMouse)
{
    TipComponent window{"window tip"};
    TipComponent away{"away tip"};
    EnterActionComponent arrival;
    juce::Component panel;
    juce::TextButton trim{"Trim"};
    window.setBounds(40, 40, 200, 100);
    arrival.setBounds(0, 0, 100, 100);
    away.setBounds(100, 0, 100, 100);
    panel.setBounds(0, 0, 100, 100);
    trim.setBounds(20, 20, 60, 60);
    trim.setTooltip("Trim the source.");
    window.addAndMakeVisible(arrival);
    window.addAndMakeVisible(away);
    window.addChildComponent(panel);
    panel.addAndMakeVisible(trim);
    window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    window.setVisible(true);
    bool showPanelOnEnter = true; // once, as the user's return happens once
    arrival.onEnter = [&]
    {
        if (showPanelOnEnter)
            panel.setVisible(true);
        showPanelOnEnter = false;
    };

    TooltipSourceAdapter adapter(window);
    const auto tooltipIs = [&](const std::string& expected)
    { return qv::test::pumpUntil([&] { return adapter.getTooltip() == expected; }); };

    moveMouse(window, {150, 50});
    ASSERT_TRUE(tooltipIs("away tip")) << adapter.getTooltip();

    // One motion event brings the mouse onto the arrival area, whose enter shows the panel with
    // Trim right there; then the mouse rests.
    moveMouse(window, {50, 50});
    ASSERT_TRUE(panel.isVisible());
    EXPECT_TRUE(tooltipIs("Trim the source.")) << adapter.getTooltip();

    // Greyed and given back under the resting mouse, with the reason in its tooltip meanwhile.
    trim.setEnabled(false);
    trim.setTooltip("Trim the source. Unavailable: the gesture's soundfile is missing.");
    EXPECT_TRUE(tooltipIs("Trim the source. Unavailable: the gesture's soundfile is missing.")) << adapter.getTooltip();
    EXPECT_TRUE(adapter.isPolling()) << "a disabled control under the mouse keeps the line looking";
    trim.setEnabled(true);
    trim.setTooltip("Trim the source.");
    EXPECT_TRUE(tooltipIs("Trim the source.")) << adapter.getTooltip();

    // The panel goes from under the resting mouse: the area beneath it shows through.
    panel.setVisible(false);
    ASSERT_FALSE(panel.isVisible());
    EXPECT_TRUE(tooltipIs("window tip")) << adapter.getTooltip();

    juce::Desktop::setMousePosition({600, 600}); // out of the window
    EXPECT_TRUE(tooltipIs("")) << adapter.getTooltip();
    EXPECT_TRUE(qv::test::pumpUntil([&] { return !adapter.isPolling(); })) << "the mouse left: polling ends";
    window.removeFromDesktop();
}

TEST(TooltipAreaComponent, GivesItsTooltipToAKeyboardThatHasNone)
{
    juce::MidiKeyboardState state;
    qv::uicore::KeyboardView keyboardView(state);
    const std::string tip =
        "Click a key to play the gesture assigned to it; shift-click to select that gesture. "
        "Keys a gesture sits on are tinted.";
    TooltipAreaComponent area(keyboardView, tip);
    area.setBounds(0, 636, 960, 64);

    EXPECT_EQ(keyboardView.getParentComponent(), &area);
    EXPECT_TRUE(keyboardView.isVisible());
    EXPECT_EQ(keyboardView.getBounds(), juce::Rectangle<int>(0, 0, 960, 64));
    area.setSize(300, 40);
    EXPECT_EQ(keyboardView.getBounds(), juce::Rectangle<int>(0, 0, 300, 40));

    juce::Component* hovered = &keyboardView.getKeyboard();
    TooltipSourceAdapter adapter(area, [&] { return hovered; });
    adapter.poll();
    EXPECT_EQ(adapter.getTooltip(), tip);
}
} // namespace
