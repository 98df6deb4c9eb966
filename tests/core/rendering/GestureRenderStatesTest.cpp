#include "core/rendering/GestureRenderStates.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

// Its own namespace keeps this file's helpers and fixtures apart from those of the other
// test files compiled in the same batch.
namespace gesture_render_states_test
{

namespace
{

using qv::orvela::core::Gesture;
using Registry = qv::orvela::core::GestureRenderStates;

// The registry only compares addresses, so distinct bytes stand in for gestures.
std::array<char, 2> registeredGestureStorage;
const Gesture* const first = reinterpret_cast<const Gesture*>(&registeredGestureStorage[0]);
const Gesture* const second = reinterpret_cast<const Gesture*>(&registeredGestureStorage[1]);

struct ChangeRecorder : Registry::Listener
{
    int id = 0;
    std::vector<int>* log = nullptr;
    std::function<void()> action;

    void renderStatesChanged() override
    {
        log->push_back(id);
        if (action)
            action();
    }
};

class GestureRenderStates : public ::testing::Test
{
protected:
    GestureRenderStates()
    {
        for (int i = 0; i < static_cast<int>(recorders.size()); ++i)
        {
            recorders[static_cast<std::size_t>(i)].id = i;
            recorders[static_cast<std::size_t>(i)].log = &log;
        }
    }

    Registry states;
    std::vector<int> log;
    std::array<ChangeRecorder, 3> recorders; // ascending addresses: the order of notification
};

TEST_F(GestureRenderStates, KeepsEachGesturesStateThroughItsLifecycle)
{
    states.addListener(&recorders[0]);
    EXPECT_EQ(states.getState(first), 0);

    for (const int state : {1, 2, 0, 3, 0})
    {
        states.setState(first, state);
        EXPECT_EQ(states.getState(first), state);
        EXPECT_EQ(states.getState(second), 0);
    }
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(GestureRenderStates, UnchangedOrNullWritesNotifyNobody)
{
    states.addListener(&recorders[0]);
    states.setState(first, 0);
    states.setState(nullptr, 2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(states.getState(nullptr), 0);

    states.setState(first, 1);
    states.setState(first, 1);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(GestureRenderStates, ListenersAreCalledOnceEachInPointerOrder)
{
    states.addListener(&recorders[2]);
    states.addListener(&recorders[0]);
    states.addListener(&recorders[2]);
    states.addListener(nullptr);
    states.addListener(&recorders[1]);
    states.removeListener(&recorders[1]);
    states.removeListener(&recorders[1]);

    states.setState(second, 2);

    EXPECT_EQ(log, (std::vector<int>{0, 2}));
}

TEST_F(GestureRenderStates, ListenersMayChangeTheSetWhileBeingCalled)
{
    // The first removes the second and adds the third: the second is skipped at once, the third
    // hears only of the next change.
    recorders[0].action = [&]
    {
        states.removeListener(&recorders[1]);
        states.addListener(&recorders[2]);
    };
    states.addListener(&recorders[0]);
    states.addListener(&recorders[1]);

    states.setState(first, 1);
    EXPECT_EQ(log, (std::vector<int>{0}));

    recorders[0].action = nullptr;
    states.setState(first, 2);
    EXPECT_EQ(log, (std::vector<int>{0, 0, 2}));
}

} // namespace

} // namespace gesture_render_states_test
