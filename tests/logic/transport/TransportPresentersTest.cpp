/*
 * Covers the transport's time text and the presenters behind its readout, play button and stop
 * button. Each presenter owns its fake widget, and a clock where it polls, while the player stays
 * outside and is only referred to; tests therefore take raw pointers to the widget and the clock
 * before moving them in. They then change the player or a value and read what was pushed to the
 * widget. A change in the player waits for the next refresh, whereas a changed duration or sound
 * file is passed on at once.
 */
#include "core/values/Value.h"
#include "logic/transport/PlayButtonEnablePresenter.h"
#include "logic/transport/PlayButtonPresenter.h"
#include "logic/transport/StopButtonPresenter.h"
#include "logic/transport/TransportTimePresenter.h"
#include "logic/transport/TransportTimeText.h"
#include "tests/fakes/FakeButton.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeEnableable.h"
#include "tests/fakes/FakeLabel.h"
#include "tests/fakes/FakeTransportPlayer.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

using namespace qv::orvela::core;
using qv::orvela::test::FakeClock;
using qv::orvela::testing::FakeButton;
using qv::orvela::testing::FakeEnableable;
using qv::orvela::testing::FakeLabel;
using qv::orvela::testing::FakeTransportPlayer;

namespace
{

struct TimeCase
{
    float seconds;
    const char* text;
};

// The readout of one transport with its collaborators kept visible to the test.
struct TimeReadout
{
    explicit TimeReadout(float durationSeconds) : duration(durationSeconds)
    {
        auto ownedLabel = std::make_unique<FakeLabel>();
        auto ownedClock = std::make_unique<FakeClock>();
        label = ownedLabel.get();
        clock = ownedClock.get();
        presenter =
            std::make_unique<TransportTimePresenter>(std::move(ownedLabel), std::move(ownedClock), player, duration);
    }

    FakeTransportPlayer player;
    Value<float> duration;
    FakeLabel* label = nullptr;
    FakeClock* clock = nullptr;
    // Declared last and so destroyed first, while the player and the duration it refers to still
    // exist. label and clock point to objects it owns and dangle once it is reset.
    std::unique_ptr<TransportTimePresenter> presenter;
};

} // namespace

TEST(TransportTimeText, RoundsToHundredthsAndNeverCapsMinutes)
{
    // Rounding has to carry into the minutes: 59.999 s is 5999.9 hundredths, which rounds to 6000
    // and must read 01:00.00, not 00:60.00. Negative times and NaN read as zero.
    const TimeCase cases[] = {
        {0.0f, "00:00.00"},
        {1.234f, "00:01.23"},
        {61.237f, "01:01.24"},
        {59.999f, "01:00.00"},
        {3599.999f, "60:00.00"},
        {6000.0f, "100:00.00"},
        {-3.0f, "00:00.00"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00.00"},
        {-std::numeric_limits<float>::infinity(), "00:00.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatTransportTime(c.seconds), c.text) << c.seconds;
}

TEST(TransportTimeText, TimesBeyondTheReadoutShowItsLargestValueInsteadOfOverflowing)
{
    // 2^31 - 1 hundredths of a second.
    EXPECT_EQ(formatTransportTime(std::numeric_limits<float>::infinity()), "357913:56.47");
    // A finite time past the limit is capped like infinity: 2147483647 hundredths are 21474836.47
    // s, which is 357913 full minutes (21474780 s) and 56.47 s left over.
    EXPECT_EQ(formatTransportTime(1.0e30f), "357913:56.47");
}

TEST(TransportTimePresenter, ShowsElapsedAndDurationAtOnce)
{
    TimeReadout readout(3.0f);
    // The playhead is a fraction of the duration, so 0.5 of 3 s gives 1.50. Setting it on the fake
    // notifies nobody, and the text stays as built until the tick.
    readout.player.playhead = 0.5f;
    EXPECT_EQ(readout.label->getText(), "00:00.00 / 00:03.00");
    readout.clock->tick();
    EXPECT_EQ(readout.label->getText(), "00:01.50 / 00:03.00");
}

TEST(TransportTimePresenter, FollowsPlaybackPauseAndStopOnEveryTick)
{
    TimeReadout readout(10.0f);
    readout.player.playing = true;
    readout.player.playhead = 0.25f;
    readout.clock->tick();
    EXPECT_EQ(readout.label->getText(), "00:02.50 / 00:10.00");

    readout.player.playing = false; // paused where it was
    readout.clock->tick();
    EXPECT_EQ(readout.label->getText(), "00:02.50 / 00:10.00");

    readout.player.playhead = 0.0f; // stopped and rewound
    readout.clock->tick();
    EXPECT_EQ(readout.label->getText(), "00:00.00 / 00:10.00");
    // Refreshed on every tick, not only on a change.
    EXPECT_EQ(readout.label->getTexts().size(), 4u);
}

TEST(TransportTimePresenter, ANewDurationShowsWithoutWaitingForATick)
{
    TimeReadout readout(2.0f);
    readout.player.playhead = 0.5f;
    readout.duration.set(8.0f);
    EXPECT_EQ(readout.label->getText(), "00:04.00 / 00:08.00");
}

TEST(TransportTimePresenter, ZeroDurationReadsZeroWhateverThePlayerReports)
{
    TimeReadout readout(0.0f);
    readout.player.playhead = 0.7f;
    readout.player.playing = true;
    readout.clock->tick();
    EXPECT_EQ(readout.label->getText(), "00:00.00 / 00:00.00");

    readout.player.playhead = std::numeric_limits<float>::quiet_NaN();
    readout.duration.set(4.0f);
    // A NaN playhead must not reach the label: the elapsed part reads zero while the new duration
    // still shows.
    EXPECT_EQ(readout.label->getText(), "00:00.00 / 00:04.00");
}

TEST(TransportTimePresenter, StopsListeningToTheDurationWhenDestroyed)
{
    TimeReadout readout(1.0f);
    readout.presenter.reset();
    // A presenter still registered would be called here on freed memory (caught by ASan).
    readout.duration.set(5.0f);
    SUCCEED();
}

TEST(PlayButtonEnablePresenter, EnablesThePlayButtonExactlyWhileTheGestureHasASound)
{
    Value<std::string> soundfile("");
    auto owned = std::make_unique<FakeEnableable>();
    auto* button = owned.get();
    PlayButtonEnablePresenter presenter(std::move(owned), soundfile);
    EXPECT_FALSE(button->isEnabled());

    soundfile.set("a.wav");
    EXPECT_TRUE(button->isEnabled());
    soundfile.set("");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->getCalls().size(), 3u);
}

TEST(PlayButtonPresenter, ClickTogglesThePlayerAndTheButtonFollowsThePlayerOnEveryTick)
{
    FakeTransportPlayer player;
    // Playing before the presenter exists, so the button must take the player's state during
    // construction, before any tick.
    player.playing = true;
    auto ownedButton = std::make_unique<FakeButton>();
    auto ownedClock = std::make_unique<FakeClock>();
    auto* button = ownedButton.get();
    auto* clock = ownedClock.get();
    PlayButtonPresenter presenter(std::move(ownedButton), std::move(ownedClock), player);
    EXPECT_TRUE(button->isToggled());

    button->click();
    EXPECT_EQ(player.togglePlayCount, 1);
    // The engine has not answered yet: the button keeps showing what the player reports.
    EXPECT_TRUE(button->isToggled());

    player.playing = false;
    clock->tick();
    EXPECT_FALSE(button->isToggled());
    clock->tick();
    // One value from construction and one per tick; the click adds none, and the second tick
    // pushes false again although nothing changed.
    EXPECT_EQ(button->getToggledCalls(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(player.stopCount, 0);
}

TEST(StopButtonPresenter, ClickStopsThePlayerAndNothingIsPushedToTheButton)
{
    FakeTransportPlayer player;
    auto owned = std::make_unique<FakeButton>();
    auto* button = owned.get();
    {
        // Lives in its own block so that it is destroyed before the last check. The button goes
        // with it, so only the player may be read after the block.
        StopButtonPresenter presenter(std::move(owned), player);
        EXPECT_TRUE(button->getEnabledCalls().empty());
        EXPECT_TRUE(button->getToggledCalls().empty());
        button->click();
        button->click();
        EXPECT_EQ(player.stopCount, 2);
        EXPECT_EQ(player.togglePlayCount, 0);
    }
    // Destroying the presenter does not stop the player.
    EXPECT_EQ(player.stopCount, 2);
}
