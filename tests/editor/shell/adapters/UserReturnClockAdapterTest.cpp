// The clock that ticks when the user comes back to the editor's window, for looking again at what
// may have changed outside the program meanwhile.
#include "editor/shell/adapters/UserReturnClockAdapter.h"
#include "support/ArmedTimers.h"
#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

using namespace qv::orvela;

namespace
{

struct TickCount : core::IClock::Listener
{
    void onClockTick() override { ++ticks; }
    int ticks = 0;
};

juce::MouseEvent mouseEventOver(juce::Component& component)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {}, {},
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                            now, {}, now, 0, false);
}

// A window holding the area (with two children) and a sibling of the area, and another window.
class UserReturnClock : public ::testing::Test
{
protected:
    UserReturnClock()
    {
        window.addAndMakeVisible(area);
        window.addAndMakeVisible(sibling);
        area.addAndMakeVisible(first);
        area.addAndMakeVisible(second);
        clock.addListener(&count);
    }
    ~UserReturnClock() override { clock.removeListener(&count); }

    // What the framework tells the desktop's mouse listeners when the mouse moves from one
    // component to another: the exit (once the new component is under the mouse), then the enter.
    void moveOnto(juce::Component* component)
    {
        juce::Component* from = under;
        under = component;
        if (from != nullptr)
            clock.mouseExit(mouseEventOver(*from));
        if (component != nullptr)
            clock.mouseEnter(mouseEventOver(*component));
    }

    juce::Component window;
    juce::Component area;
    juce::Component sibling;
    juce::Component first;
    juce::Component second;
    juce::Component otherWindow;
    juce::Component* under = nullptr;
    UserReturnClockAdapter clock{area, [this] { return under; }};
    TickCount count;
};

} // namespace

// Every part of the window that looks again hears the same return, wherever the mouse comes in.
TEST_F(UserReturnClock, TicksWhenTheMouseComesIntoTheWindowNotWhileItMovesWithin)
{
    struct Step
    {
        juce::Component* onto;
        int ticks;
    };
    const std::vector<Step> steps{
        {&sibling, 1},     {&first, 1},   {&second, 1}, {&area, 1}, // into the window, then within it
        {nullptr, 1},      {&second, 2},                            // out of every window, and back
        {&otherWindow, 2}, {&sibling, 3},                           // over another window, and back
    };
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        moveOnto(steps[i].onto);
        EXPECT_EQ(count.ticks, steps[i].ticks) << "step " << i;
    }
}

TEST_F(UserReturnClock, TicksWhenItsWindowGetsTheFocusBack)
{
    struct Step
    {
        juce::Component* focused;
        int ticks;
    };
    const std::vector<Step> steps{
        {&sibling, 1},     {&first, 1},   // into the window, then within it
        {nullptr, 1},      {&sibling, 2}, // the window loses the focus and gets it back
        {&otherWindow, 2}, {&area, 3},    // another window has it, then this one again
    };
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        clock.globalFocusChanged(steps[i].focused);
        EXPECT_EQ(count.ticks, steps[i].ticks) << "step " << i;
    }
}

namespace
{
/** Moves the mouse to a place relative to a window, as the windowing system tells the window. */
void moveMouse(juce::Component& window, juce::Point<int> position)
{
    window.getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, position.toFloat(), {},
                                       juce::MouseInputSource::defaultPressure,
                                       juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
}

// A real window that the area is put into after the clock is made, as the editor is put into its
// window once it is built.
class UserReturnClockInAWindow : public ::testing::Test
{
protected:
    UserReturnClockInAWindow()
    {
        window.setBounds(40, 40, 200, 100);
        area.setBounds(0, 0, 100, 100);
        other.setBounds(100, 0, 100, 100);
        window.addAndMakeVisible(other);
        window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        window.setVisible(true);
        clock.addListener(&count);
        window.addAndMakeVisible(area);
    }
    ~UserReturnClockInAWindow() override
    {
        clock.removeListener(&count);
        window.removeFromDesktop();
    }

    juce::Component window;
    juce::Component area;
    juce::Component other;
    UserReturnClockAdapter clock{area};
    TickCount count;
};
} // namespace

TEST_F(UserReturnClockInAWindow, HearsTheMouseComeIntoTheWindowItWasPutIn)
{
    struct Step
    {
        juce::Point<int> to;
        int ticks;
    };
    const std::vector<Step> steps{
        {{150, 50}, 1},
        {{50, 50}, 1}, // into the window beside the area, then onto the area
        {{400, 50}, 1},
        {{150, 50}, 2}, // out of the window, and back
    };
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        moveMouse(window, steps[i].to);
        EXPECT_TRUE(qv::test::pumpUntil([&] { return count.ticks == steps[i].ticks; }))
            << "step " << i << ": " << count.ticks << " ticks";
    }
}

// Nothing of the clock runs while the user does nothing: no timer (the desktop polls the mouse ten
// times a second, asking the display server each time, for as long as a global mouse listener
// lives).
TEST_F(UserReturnClockInAWindow, LeavesTheMessageLoopAsleepWhileNothingHappens)
{
    moveMouse(window, {50, 50});
    ASSERT_TRUE(qv::test::pumpUntil([&] { return count.ticks == 1; }));
    EXPECT_TRUE(orvela_patch_tests::aQuietStretchComes(400)) << "a timer stays armed while the window is idle";
}
