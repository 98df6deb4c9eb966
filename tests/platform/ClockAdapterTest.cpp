#include "platform/ClockAdapter.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <array>
#include <functional>
#include <vector>

namespace
{

using qv::orvela::core::IClock;
using Clock = qv::orvela::ClockAdapter;

// Records every tick as its own number in a shared log and runs an optional action inside it.
struct TickRecorder : IClock::Listener
{
    int id = 0;
    std::vector<int>* log = nullptr;
    std::function<void()> action;

    void onClockTick() override
    {
        log->push_back(id);
        if (action)
            action();
    }
};

class ClockAdapter : public ::testing::Test
{
protected:
    ClockAdapter()
    {
        // Array elements lie at ascending addresses, which is the order the clock calls them in.
        for (int i = 0; i < static_cast<int>(recorders.size()); ++i)
        {
            recorders[static_cast<std::size_t>(i)].id = i;
            recorders[static_cast<std::size_t>(i)].log = &log;
        }
    }

    // Runs the message loop until the log holds at least count entries, or for a bound that only a
    // clock that stopped reaches (a loaded machine may take seconds for a few ticks).
    void runUntilLogged(std::size_t count)
    {
        const auto end = juce::Time::getMillisecondCounter() + 30000;
        while (log.size() < count && juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }

    juce::ScopedJuceInitialiser_GUI framework;
    std::vector<int> log;
    std::array<TickRecorder, 3> recorders;
};

TEST_F(ClockAdapter, CallsListenersInPointerOrderOncePerTick)
{
    Clock clock;
    clock.addListener(&recorders[2]);
    clock.addListener(&recorders[0]);
    clock.addListener(&recorders[2]);
    clock.addListener(nullptr);
    clock.addListener(&recorders[1]);

    runUntilLogged(6);

    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ((std::vector<int>(log.begin(), log.begin() + 6)), (std::vector<int>{0, 1, 2, 0, 1, 2}));
}

TEST_F(ClockAdapter, ChangesMadeDuringATickApplyFromTheRightPoint)
{
    Clock clock;
    // The first listener removes the second and adds the third: the second is skipped at once,
    // the third waits for the next tick.
    recorders[0].action = [&]
    {
        clock.removeListener(&recorders[1]);
        clock.addListener(&recorders[2]);
    };
    clock.addListener(&recorders[0]);
    clock.addListener(&recorders[1]);

    runUntilLogged(3);

    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ((std::vector<int>(log.begin(), log.begin() + 3)), (std::vector<int>{0, 0, 2}));
}

TEST_F(ClockAdapter, RemovedListenerAndDestroyedClockStayQuiet)
{
    {
        Clock clock;
        clock.addListener(&recorders[0]);
        clock.addListener(&recorders[1]);
        clock.removeListener(&recorders[1]);
        clock.removeListener(&recorders[2]);
        runUntilLogged(2);
        for (const int id : log)
            EXPECT_EQ(id, 0);
    }
    const auto countAtDestruction = log.size();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
    EXPECT_EQ(log.size(), countAtDestruction);
}

TEST_F(ClockAdapter, TicksOnlyWhileSomeoneListens)
{
    Clock clock;
    EXPECT_FALSE(clock.isTicking()) << "a clock nobody listens to must not wake the message thread";
    clock.addListener(nullptr);
    EXPECT_FALSE(clock.isTicking());

    clock.addListener(&recorders[0]);
    clock.addListener(&recorders[1]);
    EXPECT_TRUE(clock.isTicking());
    clock.removeListener(&recorders[0]);
    EXPECT_TRUE(clock.isTicking());

    // The last listener leaves from inside its own tick: that tick ends and no other follows.
    recorders[1].action = [&] { clock.removeListener(&recorders[1]); };
    runUntilLogged(1);
    EXPECT_FALSE(clock.isTicking());
    juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
    EXPECT_EQ(log, std::vector<int>{1});

    // A listener coming back starts the ticks again.
    recorders[1].action = nullptr;
    clock.addListener(&recorders[2]);
    EXPECT_TRUE(clock.isTicking());
    runUntilLogged(3);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[1], 2);
}

} // namespace
