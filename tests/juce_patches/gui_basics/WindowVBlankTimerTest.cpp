// A window's vertical-blank timer, which paints its pending repaints and calls its VBlankListeners:
// it runs only while it has something to do, so an idle window wakes no thread, and it comes back
// at once for a repaint or a listener that arrives while it sleeps.
#include "support/ArmedTimers.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

namespace
{

using orvela_patch_tests::aQuietStretchComes;
using orvela_patch_tests::aTimerWasArmedDuring;
using orvela_patch_tests::pump;

// A bound for what takes a frame or two on a quiet machine: only a timer that never comes back
// reaches it.
constexpr int kFrameWaitMs = 20000;
// Looked at, not timed: an idle window leaves no timer armed, so nothing wakes the process.
constexpr int kStretchMs = 400;

struct CountingComponent : juce::Component
{
    std::atomic<int> paints{0};
    void paint(juce::Graphics& g) override
    {
        ++paints;
        g.fillAll(juce::Colours::darkgrey);
    }
};

class WindowVBlankTimer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setBounds(100, 100, 200, 150);
        window.addToDesktop(juce::ComponentPeer::windowHasTitleBar);
        window.setVisible(true);
        ASSERT_NE(window.getPeer(), nullptr);
        // The first paints are done, and the timer has had its last tick that gives the window's
        // image back (3 s after the last paint) and stopped.
        ASSERT_TRUE(aQuietStretchComes(kStretchMs));
    }

    void TearDown() override { window.removeFromDesktop(); }

    CountingComponent window;
};

TEST_F(WindowVBlankTimer, AnIdleWindowWakesNoThread)
{
    EXPECT_FALSE(aTimerWasArmedDuring(kStretchMs));
}

TEST_F(WindowVBlankTimer, PaintsARepaintAskedForWhileItSleeps)
{
    const int before = window.paints;
    window.repaint();
    for (int waited = 0; window.paints == before && waited < kFrameWaitMs; waited += 10)
        pump(10);
    EXPECT_GT(window.paints.load(), before);
    // Once painted, the window goes back to sleep (after the image's last tick).
    EXPECT_TRUE(aQuietStretchComes(kStretchMs));
}

TEST_F(WindowVBlankTimer, CallsAListenerAttachedWhileItSleepsOnEveryFrameUntilItLeaves)
{
    std::atomic<int> frames{0};
    auto attachment = std::make_unique<juce::VBlankAttachment>(&window, [&] { ++frames; });
    for (int waited = 0; frames < 10 && waited < kFrameWaitMs; waited += 10)
        pump(10);
    EXPECT_GE(frames.load(), 10);
    EXPECT_TRUE(aTimerWasArmedDuring(kStretchMs)) << "ticks at the display's rate while attached";

    attachment.reset();
    EXPECT_TRUE(aQuietStretchComes(kStretchMs));
}

} // namespace
