#include "platform/WatchClockAdapter.h"

#include "tests/fakes/CountingClockListener.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

namespace
{
using qv::orvela::WatchClockAdapter;

using Counter = qv::orvela::test::CountingClockListener;

// Runs the message loop until done(), or for a bound that only a timer that stopped reaches (a
// loaded machine may take seconds for a few ticks).
void pumpUntil(const std::function<bool()>& done)
{
    for (int waited = 0; waited < 30000 && !done(); waited += 20)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
}

// Every watch rides on one timer: it runs while any of them has a listener, each watch ticks
// only its own listeners, and one that goes from inside a round is never called again.
TEST(WatchClockAdapter, AllWatchesShareOneTimerThatRunsOnlyWhileSomeoneListens)
{
    juce::ScopedJuceInitialiser_GUI framework;
    auto first = std::make_unique<WatchClockAdapter>();
    WatchClockAdapter second;
    EXPECT_FALSE(second.isTicking());

    Counter a, b;
    first->addListener(&a);
    EXPECT_TRUE(second.isTicking()) << "the timer is the same for every watch";
    second.addListener(&b);
    pumpUntil([&] { return a.ticks >= 2 && b.ticks >= 2; });
    EXPECT_GE(a.ticks, 2);
    EXPECT_GE(b.ticks, 2);

    first->removeListener(&a);
    EXPECT_TRUE(second.isTicking()) << "the other watch still listens";
    const int aTicks = a.ticks;
    b.action = [&] { first.reset(); }; // a watch destroyed during a round of the timer
    pumpUntil([&] { return first == nullptr; });
    b.action = nullptr;
    const int bTicks = b.ticks;
    pumpUntil([&] { return b.ticks >= bTicks + 2; });
    EXPECT_EQ(a.ticks, aTicks);
    EXPECT_GE(b.ticks, bTicks + 2);

    second.removeListener(&b);
    EXPECT_FALSE(second.isTicking());
    const int finalTicks = b.ticks;
    juce::MessageManager::getInstance()->runDispatchLoopUntil(2 * WatchClockAdapter::intervalMs + 50);
    EXPECT_EQ(b.ticks, finalTicks);
}
} // namespace
