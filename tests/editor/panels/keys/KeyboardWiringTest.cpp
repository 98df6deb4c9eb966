#include "editor/panels/keys/KeyMarkerAdapter.h"
#include "editor/panels/keys/KeyRangeStripComponent.h"
#include "editor/panels/keys/KeyboardPresenters.h"

#include "core/model/RoomModel.h"
#include "logic/clocks/ActivityClock.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/CoreJsonSerializer.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeKeyedSamplePlayers.h"
#include "tests/fakes/FakePlaybackActivity.h"
#include "tests/fakes/LoggingSamplePlayers.h"
#include "uicore/GuiTestSupport.h"
#include "uicore/MouseTestSupport.h"
#include "uicore/keyboard/KeyboardView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The on-screen keyboard and the key strip wired to real presenters over a room, as the editor
// wires them: the keyboard state, view and strip at the editor's sizes, gesture players that log
// what they are told, key players whose sounding the test sets, and a clock it ticks.
namespace
{
using qv::orvela::core::KeyRange;
using Log = std::vector<std::string>;

class KeyboardWiring : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.setScrollBarVisible(false);
        view.setSize(960, 64);
        // The framework finds the key under the mouse only on a keyboard that shows in a window.
        view.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        view.setVisible(true);
        strip.setSize(948, 17);
        addGesture("bee", 60);
        addGesture("wind", 62);
        build();
    }

    void TearDown() override
    {
        holdShift(false);
        presenters.clear();
        view.removeFromDesktop();
    }

    void build()
    {
        qv::orvela::core::Factory factory;
        auto ownedClock = std::make_unique<qv::orvela::test::FakeClock>();
        auto ownedWatch = std::make_unique<qv::orvela::test::FakeClock>();
        clock = ownedClock.get();
        watch = ownedWatch.get();
        qv::orvela::addKeyboardPresenters(presenters, factory, state, view, strip, room, gesturePlayers, keyPlayers,
                                          std::move(ownedClock), std::move(ownedWatch), activity);
    }

    void addGesture(const std::string& name, int key)
    {
        room.addGesture(name, key);
        gesturePlayers.bind(room.getGesture(room.getGestureCount() - 1), name);
    }

    // The view's change messages travel through the message queue; hand them over as it would.
    void deliver()
    {
        view.getKeyboard().dispatchPendingMessages();
        view.dispatchPendingMessages();
    }

    std::string readout() { return strip.getReadout().getText().toStdString(); }
    int firstKey() const { return view.getFirstVisibleKey(); }
    qv::uicore::Keyboard& keys() { return view.getKeyboard(); }

    static void holdShift(bool held)
    {
        juce::ModifierKeys::currentModifiers =
            held ? juce::ModifierKeys::currentModifiers.withFlags(juce::ModifierKeys::shiftModifier)
                 : juce::ModifierKeys::currentModifiers.withoutFlags(juce::ModifierKeys::shiftModifier);
    }

    // A press low on a key (below the black keys) and its release.
    void pressKey(int key)
    {
        const auto area = keys().getRectangleForKey(key);
        keyMouse.press(area.getCentreX(), area.getBottom() - 5.0f);
    }
    void releaseKey(int key)
    {
        const auto area = keys().getRectangleForKey(key);
        keyMouse.release(area.getCentreX(), area.getBottom() - 5.0f);
    }

    static void click(juce::Component& button) { qv::test::MouseDriver(button).click(11.0f, 8.0f); }

    juce::MidiKeyboardState state;
    qv::uicore::KeyboardView view{state};
    qv::orvela::KeyRangeStripComponent strip;
    qv::orvela::core::RoomModel room{std::make_unique<qv::orvela::test::CoreJsonSerializer>()};
    qv::orvela::testing::LoggingPlayerProvider gesturePlayers;
    qv::orvela::testing::FakeKeyedSamplePlayers keyPlayers;
    qv::orvela::test::FakeClock* clock = nullptr;
    // The slow watch for sounds started from outside the editor.
    qv::orvela::test::FakeClock* watch = nullptr;
    // The engine's start and end counts the watch reads; without them it asks every key's player.
    const qv::orvela::core::IPlaybackActivity* activity = nullptr;
    qv::test::MouseDriver keyMouse{view.getKeyboard()};
    // Last, so that the presenters and their adapters go before everything they point to.
    std::vector<std::unique_ptr<qv::orvela::core::IPresenter>> presenters;
};

TEST_F(KeyboardWiring, TheWindowStartsCentredOnA4AndTheStripNamesIt)
{
    EXPECT_EQ(presenters.size(), 10u);
    EXPECT_EQ(firstKey(), 45);
    EXPECT_EQ(readout(), "A2\u2013G#6 \u00B7 128 slots");
    EXPECT_EQ(strip.getSlotMap().getShownRange(), (KeyRange{45, 92}));
    EXPECT_EQ(strip.getSlotMap().getTickedKeys(), (std::vector<int>{60, 62}));
}

TEST_F(KeyboardWiring, TheArrowsMoveTheWindowAnOctaveAndStopAtBothEnds)
{
    struct Step
    {
        bool up;
        int first;
        const char* text;
    };
    const Step steps[] = {
        {true, 57, "A3\u2013G#7 \u00B7 128 slots"},  {true, 69, "A4\u2013G#8 \u00B7 128 slots"},
        {true, 80, "G#5\u2013G9 \u00B7 128 slots"}, // 81 would pass key 127
        {true, 80, "G#5\u2013G9 \u00B7 128 slots"},  {false, 68, "G#4\u2013G8 \u00B7 128 slots"},
        {false, 56, "G#3\u2013G7 \u00B7 128 slots"}, {false, 44, "G#2\u2013G6 \u00B7 128 slots"},
        {false, 32, "G#1\u2013G5 \u00B7 128 slots"}, {false, 20, "G#0\u2013G4 \u00B7 128 slots"},
        {false, 8, "G#-1\u2013G3 \u00B7 128 slots"}, {false, 0, "C-1\u2013B2 \u00B7 128 slots"}, // -4 would pass key 0
        {false, 0, "C-1\u2013B2 \u00B7 128 slots"},
    };
    for (const auto& s : steps)
    {
        click(s.up ? static_cast<juce::Component&>(strip.getNextButton()) : strip.getPreviousButton());
        EXPECT_EQ(firstKey(), s.first) << "the keyboard moves at once";
        deliver();
        EXPECT_EQ(readout(), s.text);
        EXPECT_EQ(strip.getSlotMap().getShownRange(), (KeyRange{s.first, s.first + 47}));
    }
}

TEST_F(KeyboardWiring, TwoQuickClicksMoveTwoOctavesBeforeTheStripHearsOfIt)
{
    click(strip.getNextButton());
    click(strip.getNextButton());
    EXPECT_EQ(firstKey(), 69);
    EXPECT_EQ(readout(), "A2\u2013G#6 \u00B7 128 slots") << "the readout follows on a later pass";
    deliver();
    EXPECT_EQ(readout(), "A4\u2013G#8 \u00B7 128 slots");
}

TEST_F(KeyboardWiring, PressingOrDraggingOnTheOverviewCentresTheWindowThere)
{
    auto& map = strip.getSlotMap(); // 892 px: 6.97 px per key
    qv::test::MouseDriver mouse(map);
    struct Step
    {
        float x;
        int first;
    };
    mouse.press(700.0f, 8.0f); // key 100: window 76 .. 123
    EXPECT_EQ(firstKey(), 76);
    for (const auto& s : {Step{-100.0f, 0}, Step{2000.0f, 80}, Step{300.0f, 19}})
    {
        mouse.drag(s.x, 8.0f);
        EXPECT_EQ(firstKey(), s.first) << "dragged to x " << s.x;
    }
    mouse.release(300.0f, 8.0f);
    deliver();
    EXPECT_EQ(map.getShownRange(), (KeyRange{19, 66}));
    EXPECT_EQ(readout(), "G0\u2013F#4 \u00B7 128 slots");
}

TEST_F(KeyboardWiring, TheOverviewTicksFollowTheGesturesKeys)
{
    addGesture("chimes", 100);
    room.getGesture(0).getKey().set(30);
    room.addGesture("ocean", 100); // two gestures on one key give two ticks

    EXPECT_EQ(strip.getSlotMap().getTickedKeys(), (std::vector<int>{30, 62, 100, 100}));
}

TEST_F(KeyboardWiring, AKeyPlaysItsGestureAndShiftClickSelectsItWithoutPlaying)
{
    room.getSelectedIndex().set(std::nullopt);
    pressKey(60);
    EXPECT_EQ(gesturePlayers.log, (Log{"bee stop", "bee play"}));
    releaseKey(60);
    EXPECT_EQ(gesturePlayers.log, (Log{"bee stop", "bee play", "bee stop"}));
    EXPECT_FALSE(room.getSelectedIndex().get().has_value()) << "a plain click selected";

    holdShift(true);
    pressKey(62);
    holdShift(false); // letting go of Shift first changes nothing for this key
    releaseKey(62);
    EXPECT_EQ(room.getSelectedIndex().get(), std::optional<std::uint64_t>(1));
    EXPECT_EQ(gesturePlayers.log.size(), 3u) << "a shift-click played";

    // The keyboard shows the selection: wind's key tinted, both keys dotted.
    EXPECT_EQ(keys().getKeyTint(62), juce::Colour(qv::orvela::KeyMarkerAdapter::selectedTint));
    EXPECT_FALSE(keys().getKeyTint(60).has_value());
    EXPECT_TRUE(keys().getKeyMarker(60).has_value());
    EXPECT_TRUE(keys().getKeyMarker(62).has_value());

    // A key without a gesture neither plays nor selects.
    for (const bool shift : {false, true})
    {
        holdShift(shift);
        pressKey(64);
        releaseKey(64);
    }
    EXPECT_EQ(gesturePlayers.log.size(), 3u);
    EXPECT_EQ(room.getSelectedIndex().get(), std::optional<std::uint64_t>(1));
}

TEST_F(KeyboardWiring, AKeyWhosePlayerSoundsLightsOnTheNextTickAndGoesOutAfter)
{
    const auto key = keys().getRectangleForKey(64);
    // On the white key, below the black keys and above the marker dot.
    const auto probe = juce::Point<float>(key.getX() + key.getWidth() * 0.3f, key.getBottom() - 16.0f).toInt();
    const auto white = keys().findColour(juce::MidiKeyboardComponent::whiteNoteColourId);
    const auto lit = white.overlaidWith(keys().findColour(qv::uicore::Keyboard::playingKeyColourId));
    const auto pixel = [&] { return qv::test::paintComponent(keys()).getPixelAt(probe.x, probe.y); };
    ASSERT_FALSE(qv::test::coloursNear(white, lit, 10));

    EXPECT_EQ(clock->getListenerCount(), 0u) << "nothing sounds: the indicator's clock must rest";

    // A note from outside the editor: the watch finds it, then the indicator's clock lights it.
    keyPlayers.player(64).playing = true;
    EXPECT_FALSE(keys().isKeyPlaying(64)) << "lit before the clock ticked";
    watch->tick();
    EXPECT_EQ(clock->getListenerCount(), 1u);
    EXPECT_EQ(watch->getListenerCount(), 0u) << "the watch rests while the clock runs";
    clock->tick();
    EXPECT_TRUE(keys().isKeyPlaying(64));
    EXPECT_TRUE(qv::test::coloursNear(pixel(), lit, 3)) << pixel().toDisplayString(true);
    clock->tick(30);
    EXPECT_EQ(clock->getListenerCount(), 1u) << "the clock runs for as long as the key sounds";

    // The sound ends: one last tick clears the key, and the clock rests again.
    keyPlayers.player(64).playing = false;
    clock->tick();
    EXPECT_FALSE(keys().isKeyPlaying(64));
    EXPECT_TRUE(qv::test::coloursNear(pixel(), white, 3)) << pixel().toDisplayString(true);
    EXPECT_EQ(clock->getListenerCount(), 0u);
    EXPECT_EQ(watch->getListenerCount(), 1u);
}

TEST_F(KeyboardWiring, APressedKeyWakesTheIndicatorsClockBeforeItsSoundStarts)
{
    ASSERT_EQ(clock->getListenerCount(), 0u);
    pressKey(60);
    EXPECT_EQ(clock->getListenerCount(), 1u) << "the engine starts the sound on a later block: look from now on";
    clock->tick(); // not started yet
    EXPECT_FALSE(keys().isKeyPlaying(60));
    keyPlayers.player(60).playing = true;
    clock->tick();
    EXPECT_TRUE(keys().isKeyPlaying(60));

    releaseKey(60);
    keyPlayers.player(60).playing = false;
    clock->tick();
    EXPECT_FALSE(keys().isKeyPlaying(60));
    EXPECT_EQ(clock->getListenerCount(), 0u);

    // A key whose player never sounds (no gesture, or no audio running) wakes it only briefly.
    pressKey(70);
    releaseKey(70);
    clock->tick(qv::orvela::core::ActivityClock::defaultGraceTicks + 1);
    EXPECT_EQ(clock->getListenerCount(), 0u);
}

// What closing the editor relies on: once the presenters are gone, nothing calls into them.
TEST_F(KeyboardWiring, DestroyedPresentersLeaveTheWidgetsUnbound)
{
    presenters.clear();
    EXPECT_FALSE(strip.getSlotMap().onKeyPicked);

    pressKey(60);
    releaseKey(60);
    click(strip.getNextButton());
    qv::test::MouseDriver(strip.getSlotMap()).click(700.0f, 8.0f);
    view.setFirstVisibleKey(10);
    deliver();
    room.addGesture("late", 90);

    EXPECT_TRUE(gesturePlayers.log.empty());
    EXPECT_EQ(firstKey(), 10);
    EXPECT_EQ(readout(), "A2\u2013G#6 \u00B7 128 slots");
    EXPECT_EQ(strip.getSlotMap().getTickedKeys(), (std::vector<int>{60, 62}));

    // A new set, as a reopened editor builds, centres the window on A4 again.
    build();
    EXPECT_EQ(firstKey(), 45);
}
// As the editor wires it: the watch reads the engine's change count, a few times a second.
class KeyboardWiringOnTheEngineCounts : public KeyboardWiring
{
protected:
    KeyboardWiringOnTheEngineCounts() { activity = &engine; }

    // What a key shows: on the white key, below the black keys and above the marker dot.
    juce::Colour keyPixel(int key)
    {
        const auto area = keys().getRectangleForKey(key);
        const auto probe = juce::Point<float>(area.getX() + area.getWidth() * 0.3f, area.getBottom() - 16.0f).toInt();
        return qv::test::paintComponent(keys()).getPixelAt(probe.x, probe.y);
    }

    bool resting() const { return clock->getListenerCount() == 0 && watch->getListenerCount() == 1; }

    qv::orvela::testing::FakePlaybackActivity engine;
};

TEST_F(KeyboardWiringOnTheEngineCounts, AMidiNoteLightsItsKeyAndTheClockSleepsAgainAfterItsSound)
{
    const auto white = keys().findColour(juce::MidiKeyboardComponent::whiteNoteColourId);
    const auto lit = white.overlaidWith(keys().findColour(qv::uicore::Keyboard::playingKeyColourId));
    const int lookupsAtRest = keyPlayers.lookupCount;
    const int readsAtRest = engine.changeReads;

    watch->tick(10);
    EXPECT_TRUE(resting());
    EXPECT_EQ(keyPlayers.lookupCount, lookupsAtRest) << "a resting keyboard asks no player";
    EXPECT_EQ(engine.changeReads, readsAtRest + 10) << "one read per look";

    // A note from a MIDI device: the engine counts it, the next look wakes the clock.
    engine.begin(64);
    keyPlayers.player(64).playing = true;
    watch->tick();
    EXPECT_FALSE(resting());
    clock->tick();
    EXPECT_TRUE(keys().isKeyPlaying(64));
    EXPECT_TRUE(qv::test::coloursNear(keyPixel(64), lit, 3)) << keyPixel(64).toDisplayString(true);
    clock->tick(30);
    EXPECT_TRUE(keys().isKeyPlaying(64)) << "lit for as long as it sounds";

    engine.end();
    keyPlayers.player(64).playing = false;
    clock->tick(2);
    EXPECT_FALSE(keys().isKeyPlaying(64));
    EXPECT_TRUE(qv::test::coloursNear(keyPixel(64), white, 3)) << keyPixel(64).toDisplayString(true);
    EXPECT_TRUE(resting());
    watch->tick(5);
    EXPECT_TRUE(resting()) << "the end it showed is no news to the watch";
}

TEST_F(KeyboardWiringOnTheEngineCounts, ANoteThatBeganAndEndedBetweenTwoLooksStillShows)
{
    engine.begin(67);
    engine.end();
    watch->tick();
    ASSERT_FALSE(resting());
    clock->tick();
    EXPECT_TRUE(keys().isKeyPlaying(67)) << "shown for one tick, though its player is silent again";
    clock->tick();
    EXPECT_FALSE(keys().isKeyPlaying(67));
    clock->tick(qv::orvela::core::ActivityClock::defaultGraceTicks);
    EXPECT_TRUE(resting());
}

TEST_F(KeyboardWiringOnTheEngineCounts, ASoundTheEngineHasNotCountedWakesNobody)
{
    // The watch trusts the count: whatever sounds without moving it is left alone (a key pressed
    // on screen wakes the clock itself, as without the counts).
    keyPlayers.player(64).playing = true;
    watch->tick(3);
    EXPECT_TRUE(resting());
    pressKey(60);
    EXPECT_FALSE(resting());
    releaseKey(60);
}

} // namespace
