// The frame pacer: a request draws at once when the last frame is at least an interval old;
// requests within the interval make one frame, drawn once the interval has passed; nothing waits
// when nothing was asked for.
#include "editor/views/scene/FramePacer.h"
#include "tests/uicore/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <functional>

namespace
{
using qv::orvela::FramePacer;

constexpr double kIntervalMs = 20.0;

/** A pacer on a clock the test sets, counting the frames it asks for. */
struct PacedView
{
    double nowMs = 1000.0;
    int frames = 0;
    FramePacer pacer{[this] { ++frames; }, [this] { return nowMs; }};

    PacedView() { pacer.setMinimumIntervalMs(kIntervalMs); }

    /** Runs the message loop until the waiting frame is out (the timer runs on real time). */
    bool letWaitingFrameOut()
    {
        return qv::test::pumpUntil([this] { return !pacer.isWaiting(); });
    }
};

TEST(FramePacer, DrawsAtOnceWhenTheLastFrameIsAnIntervalOld)
{
    PacedView view;
    view.pacer.request();
    EXPECT_EQ(view.frames, 1) << "the first request";
    EXPECT_FALSE(view.pacer.isWaiting());

    view.nowMs += kIntervalMs;
    view.pacer.request();
    EXPECT_EQ(view.frames, 2) << "exactly one interval later";

    view.nowMs += 500.0;
    view.pacer.request();
    EXPECT_EQ(view.frames, 3) << "long after";
    EXPECT_FALSE(view.pacer.isWaiting()) << "nothing waits between frames";
}

TEST(FramePacer, RequestsWithinTheIntervalMakeOneLaterFrame)
{
    PacedView view;
    view.pacer.request();
    ASSERT_EQ(view.frames, 1);

    // Three requests within the interval: none draws now, one frame waits for all of them.
    for (const double step : {1.0, 5.0, 10.0})
    {
        view.nowMs += step;
        view.pacer.request();
    }
    EXPECT_EQ(view.frames, 1);
    EXPECT_TRUE(view.pacer.isWaiting());

    view.nowMs += kIntervalMs;
    ASSERT_TRUE(view.letWaitingFrameOut());
    EXPECT_EQ(view.frames, 2);

    // The waiting frame started a new interval: a request right after it waits again.
    view.pacer.request();
    EXPECT_EQ(view.frames, 2);
    EXPECT_TRUE(view.pacer.isWaiting());
    view.nowMs += kIntervalMs;
    ASSERT_TRUE(view.letWaitingFrameOut());
    EXPECT_EQ(view.frames, 3);

    juce::MessageManager::getInstance()->runDispatchLoopUntil(3 * static_cast<int>(kIntervalMs));
    EXPECT_EQ(view.frames, 3) << "no frame without a request";
}

TEST(FramePacer, ADestroyedPacerDrawsNothingMore)
{
    int frames = 0;
    double nowMs = 0.0;
    {
        FramePacer pacer([&] { ++frames; }, [&] { return nowMs; });
        pacer.setMinimumIntervalMs(kIntervalMs);
        pacer.request();
        pacer.request();
        ASSERT_TRUE(pacer.isWaiting());
    }
    juce::MessageManager::getInstance()->runDispatchLoopUntil(3 * static_cast<int>(kIntervalMs));
    EXPECT_EQ(frames, 1);
}
} // namespace
