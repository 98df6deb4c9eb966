/*
 * Checks that the clock is hooked to its window's frames only while it has a listener, and that a
 * listener may remove itself or another during a tick. The first test needs a desktop window and a
 * running message loop to receive real frames; the second calls tick() by hand, so its counts are
 * exact.
 */
#include "editor/shell/adapters/FrameClockAdapter.h"

#include "tests/fakes/CountingClockListener.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
using qv::orvela::FrameClockAdapter;

using Counter = qv::orvela::test::CountingClockListener;

TEST(FrameClockAdapter, RidesOnTheWindowsFramesOnlyWhileSomeoneListens)
{
    juce::Component window;
    window.setBounds(40, 40, 200, 100);
    window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    window.setVisible(true);

    FrameClockAdapter clock(window);
    EXPECT_FALSE(clock.isHooked());
    clock.addListener(nullptr);
    EXPECT_FALSE(clock.isHooked());

    Counter counter;
    clock.addListener(&counter);
    EXPECT_TRUE(clock.isHooked());
    // Waits at most 100 turns of 20 ms, about two seconds, and stops early once three ticks have
    // arrived.
    for (int turn = 0; turn < 100 && counter.ticks < 3; ++turn)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    EXPECT_GE(counter.ticks, 3) << "the window's frames tick the listeners";

    // The last listener leaves from inside its own tick: that tick ends, then the hook goes.
    counter.action = [&] { clock.removeListener(&counter); };
    // No messages are dispatched since the action was set, so this tick is the one that runs it.
    clock.tick();
    EXPECT_FALSE(clock.isHooked());
    const int ticksAfter = counter.ticks;
    juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
    EXPECT_EQ(counter.ticks, ticksAfter);

    window.removeFromDesktop();
}

TEST(FrameClockAdapter, ListenersTickInPointerOrderAndOneRemovedMeanwhileIsSkipped)
{
    juce::Component offScreen; // never on screen: only tick() drives it
    FrameClockAdapter clock(offScreen);
    Counter counters[2];
    clock.addListener(&counters[0]);
    clock.addListener(&counters[1]);
    // The lower address goes first, so counters[1] is removed before its turn and stays at 0.
    counters[0].action = [&] { clock.removeListener(&counters[1]); };
    clock.tick();
    EXPECT_EQ(counters[0].ticks, 1);
    EXPECT_EQ(counters[1].ticks, 0);
    EXPECT_TRUE(clock.isHooked());
    clock.removeListener(&counters[0]);
    EXPECT_FALSE(clock.isHooked());
}
} // namespace
