/*
 * Checks the presenters behind the key strip by driving them with fake views and looking at what
 * those views are told. Each test keeps a raw pointer or reference to a fake and then moves the
 * fake into a presenter, so the handle is good only while that presenter lives. The gesture tests
 * share a room model and a factory through a fixture, and change the model to see the views
 * follow. The key window tests move a fake range, whose listeners hear of a move only when the
 * test delivers it. The playback tests advance a fake clock by hand, so each poll happens at a
 * known moment.
 */
#include "core/model/GestureData.h"
#include "core/model/RoomModel.h"
#include "core/units/ProgramConstants.h"
#include "core/views/KeyMark.h"
#include "logic/factory/Factory.h"
#include "logic/keys/KeyRangeLabelPresenter.h"
#include "logic/keys/KeyRangeScrollPresenter.h"
#include "tests/fakes/CoreJsonSerializer.h"
#include "tests/fakes/FakeButton.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeKeyHighlighter.h"
#include "tests/fakes/FakeKeyMarker.h"
#include "tests/fakes/FakeKeyPlaybackIndicator.h"
#include "tests/fakes/FakeKeyRange.h"
#include "tests/fakes/FakeKeySlotMap.h"
#include "tests/fakes/FakeKeyboard.h"
#include "tests/fakes/FakeKeyedSamplePlayers.h"
#include "tests/fakes/FakeLabel.h"
#include "tests/fakes/FakePlaybackActivity.h"
#include "tests/fakes/LoggingSamplePlayers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace qv::orvela::core;
using namespace qv::orvela::testing;
using qv::orvela::test::FakeClock;

namespace
{

// The colour expected for a key whose gesture still has the default colour. Key 60 takes entry 5
// (60 % 11), key 61 entry 6, and key 72 entry 6 again. Keys must not be negative: a negative
// remainder would turn into a huge index in the cast.
std::string keyPaletteColourFor(int key)
{
    return kGesturePalette[static_cast<std::size_t>(key % 11)];
}

// googletest builds a new fixture for each test, so no gesture or selection carries over from one
// test to the next.
class KeyStripTest : public ::testing::Test
{
protected:
    // Relies on the room appending new gestures, which makes the last index the one just added.
    // The reference refers to a gesture held by the room, so don't use it after that gesture is
    // removed.
    Gesture& add(const std::string& name, int key)
    {
        room.addGesture(name, key);
        return room.getGesture(room.getGestureCount() - 1);
    }

    RoomModel room{std::make_unique<qv::orvela::test::CoreJsonSerializer>()};
    Factory factory;
};

// ---- GestureKeyPlayPresenter -------------------------------------------------------------------

class GestureKeyPlayPresenterTest : public KeyStripTest
{
protected:
    // The raw pointer has to be taken before the move, which leaves the local unique_ptr empty.
    void build()
    {
        auto owned = std::make_unique<FakeKeyboard>();
        keyboard = owned.get();
        presenter = factory.createGestureKeyPlayPresenter(std::move(owned), room, players);
    }

    LoggingPlayerProvider players;
    FakeKeyboard* keyboard = nullptr;
    // Declared last so that it is destroyed first, while the players, and the room in the base
    // class, are still there.
    std::unique_ptr<IPresenter> presenter;
};

TEST_F(GestureKeyPlayPresenterTest, ClickRestartsTheGestureAndReleaseStopsIt)
{
    players.bind(add("bee", 60), "bee");
    players.bind(add("wind", 62), "wind");
    build();

    keyboard->press(60);
    keyboard->press(60); // again while it still sounds: from the beginning once more
    keyboard->release(60);
    keyboard->press(62);
    keyboard->release(62);

    // A press logs a stop and then a play, which is what makes a second press start from the
    // beginning. Two presses and one release of bee give five entries, and one press and release
    // of wind give three.
    const std::vector<std::string> expected = {"bee stop", "bee play",  "bee stop",  "bee play",
                                               "bee stop", "wind stop", "wind play", "wind stop"};
    EXPECT_EQ(players.log, expected);
}

TEST_F(GestureKeyPlayPresenterTest, ShiftClicksAndEmptyKeysPlayNothing)
{
    players.bind(add("bee", 60), "bee");
    build();

    // This press starts nothing, so the release after it must not log a stop either, even though
    // key 60 has a bound gesture.
    keyboard->press(60, true);
    keyboard->release(60);
    keyboard->press(61);
    keyboard->release(61);
    keyboard->release(62); // never pressed
    EXPECT_TRUE(players.log.empty());
}

TEST_F(GestureKeyPlayPresenterTest, ReleaseStopsWhatThePressStartedAfterAKeyChange)
{
    Gesture& bee = add("bee", 60);
    players.bind(bee, "bee");
    players.bind(add("wind", 61), "wind");
    build();

    keyboard->press(60);
    // With bee on 70 and wind on 60, looking the gesture up again by key at release would log
    // "wind stop" and leave bee sounding. The press therefore has to remember which gesture it
    // started.
    bee.getKey().set(70);
    room.getGesture(1).getKey().set(60); // another gesture now sits on the held key
    keyboard->release(60);

    const std::vector<std::string> expected = {"bee stop", "bee play", "bee stop"};
    EXPECT_EQ(players.log, expected);
}

TEST_F(GestureKeyPlayPresenterTest, UnboundGestureIsIgnored)
{
    // The gesture is in the room, but no player was bound to it, so the press finds a gesture and
    // nothing to play it with.
    add("unbound", 60);
    build();
    EXPECT_NO_THROW(keyboard->press(60));
    keyboard->release(60);
    EXPECT_TRUE(players.log.empty());
}

// ---- GestureKeySelectPresenter -----------------------------------------------------------------

TEST_F(KeyStripTest, GestureKeySelectPresenterSelectsOnShiftClickOnly)
{
    add("a", 60);
    add("b", 64);
    auto forwarding = std::make_unique<FakeKeyboard>();
    FakeKeyboard& keys = *forwarding;
    auto presenter = factory.createGestureKeySelectPresenter(std::move(forwarding), room);
    // No call here has set the selection: the first gesture is already the selected one, which is
    // the baseline for the checks below.
    ASSERT_EQ(room.getSelectedIndex().get(), std::optional<std::uint64_t>(0));

    keys.press(64, false);
    EXPECT_EQ(room.getSelectedIndex().get(), std::optional<std::uint64_t>(0));
    keys.press(64, true);
    EXPECT_EQ(room.getSelectedIndex().get(), std::optional<std::uint64_t>(1));
    keys.press(65, true); // no gesture there
    EXPECT_EQ(room.getSelectedIndex().get(), std::optional<std::uint64_t>(1));
}

// ---- GestureKeyMarkerPresenter -----------------------------------------------------------------

TEST_F(KeyStripTest, GestureKeyMarkerPresenterTintsKeysAndMarksTheSelection)
{
    Gesture& a = add("a", 60);
    Gesture& b = add("b", 61);
    // Set explicitly, so that the test does not depend on the colour a newly added gesture gets.
    a.getColour().set(kDefaultGestureColour);
    b.getColour().set(kDefaultGestureColour);
    room.getSelectedIndex().set(1);
    auto owned = std::make_unique<FakeKeyMarker>();
    FakeKeyMarker& marker = *owned;
    auto presenter = factory.createGestureKeyMarkerPresenter(std::move(owned), room);

    // Two gestures on the same default colour show different palette colours, chosen by key.
    EXPECT_EQ(marker.getMarks(),
              std::vector<KeyMark>({{60, keyPaletteColourFor(60), false}, {61, keyPaletteColourFor(61), true}}));

    // Key 72 gives palette entry 6, where key 60 gave entry 5: the tint is worked out anew from
    // the key, not kept from when the gesture was first marked.
    a.getKey().set(72);
    EXPECT_EQ(marker.getMarks()[0], (KeyMark{72, keyPaletteColourFor(72), false}));
    // A colour other than the default is shown as it is and no longer depends on the key.
    b.getColour().set("ff112233");
    EXPECT_EQ(marker.getMarks()[1], (KeyMark{61, "ff112233", true}));
    room.getSelectedIndex().set(0);
    EXPECT_TRUE(marker.getMarks()[0].selected);
    EXPECT_FALSE(marker.getMarks()[1].selected);

    // Removes the selected gesture. The other one moves from index 1 to index 0 and is then marked
    // as selected. The reference a must not be used from here on.
    room.removeGesture(0);
    EXPECT_EQ(marker.getMarks(), std::vector<KeyMark>({{61, "ff112233", true}}));
    Gesture& c = add("c", 5);
    // Counted after the add, so that only the key change is measured. Exactly one more push shows
    // that a gesture added later is followed, and followed once.
    const auto pushes = marker.getCalls().size();
    c.getKey().set(6);
    EXPECT_EQ(marker.getCalls().size(), pushes + 1);
    EXPECT_EQ(marker.getMarks()[1].key, 6);
}

// ---- GestureKeyHighlightPresenter --------------------------------------------------------------

TEST_F(KeyStripTest, GestureKeyHighlightPresenterTicksEveryGesturesKey)
{
    Gesture& a = add("a", 60);
    add("b", 10);
    auto owned = std::make_unique<FakeKeyHighlighter>();
    FakeKeyHighlighter& highlighter = *owned;
    auto presenter = factory.createGestureKeyHighlightPresenter(std::move(owned), room);
    // The keys come in the order of the gestures, not sorted: 60 stands before 10.
    EXPECT_EQ(highlighter.getKeys(), std::vector<int>({60, 10}));

    a.getKey().set(61);
    EXPECT_EQ(highlighter.getKeys(), std::vector<int>({61, 10}));
    room.removeGesture(0);
    EXPECT_EQ(highlighter.getKeys(), std::vector<int>({10}));
    // This gesture did not exist when the presenter was made, so its key change arrives only if
    // the presenter also listens to gestures added later.
    add("c", 100).getKey().set(101);
    EXPECT_EQ(highlighter.getKeys(), std::vector<int>({10, 101}));
}

// ---- Key window: initial, octave buttons, overview, readout ------------------------------------

TEST(InitialKeyWindowPresenter, CentresTheKeyboardOnA4)
{
    Factory factory;
    // Starts from both ends of the lowest key's range, to show that the result does not depend on
    // where the window was. The window holds 48 keys and A4 is key 69, so the lowest key is 69 -
    // 24 = 45 and the highest 92.
    for (const int startKey : {0, 80})
    {
        auto owned = std::make_unique<FakeKeyRange>(startKey);
        FakeKeyRange& range = *owned;
        auto presenter = factory.createInitialKeyWindowPresenter(std::move(owned));
        EXPECT_EQ(range.getRange(), (KeyRange{45, 92}));
        EXPECT_EQ(range.getSetLowestKeyCalls(), std::vector<int>({45}));
    }
}

TEST(KeyRangeScrollPresenter, MovesOneOctaveAndStopsAtTheEnds)
{
    struct Case
    {
        int lowestKey;
        int direction;
        int expected;
    };
    // A step is 12 keys and the lowest key stays within 0..80, as 80 + 47 is key 127. From 75 a
    // step up would give 87 and is held at 80; from 5 a step down is held at 0. Only direction 1
    // moves up: 0, -1 and 2 all move down.
    const std::vector<Case> cases = {
        {45, 1, 57}, {80, 1, 80}, {75, 1, 80}, {45, 0, 33}, {5, 0, 0}, {0, 0, 0}, {45, -1, 33}, {45, 2, 33},
    };
    Factory factory;
    for (const Case& c : cases)
    {
        auto button = std::make_unique<FakeButton>();
        FakeButton& view = *button;
        auto owned = std::make_unique<FakeKeyRange>(c.lowestKey);
        FakeKeyRange& range = *owned;
        auto presenter = factory.createKeyRangeScrollPresenter(std::move(button), std::move(owned), c.direction);
        EXPECT_TRUE(range.getSetLowestKeyCalls().empty()) << "nothing moves before a click";
        view.click();
        EXPECT_EQ(range.getRange().lowestKey, c.expected) << "from " << c.lowestKey << " direction " << c.direction;
    }
}

TEST(KeyRangeScrollPresenter, QuickClicksEachReadTheKeyboardsCurrentWindow)
{
    auto button = std::make_unique<FakeButton>();
    FakeButton& view = *button;
    auto owned = std::make_unique<FakeKeyRange>(21);
    FakeKeyRange& range = *owned;
    KeyRangeScrollPresenter presenter(std::move(button), std::move(owned), 1);

    view.click();
    view.click(); // before the first move was announced
    // Each click adds 12 to where the window is now: 21, 33, 45. Working from the last announced
    // window, still 21, the second click would end at 33.
    EXPECT_EQ(range.getRange().lowestKey, 45);
}

TEST(KeySlotMapPresenter, PickCentresTheWindowAndTheBandFollows)
{
    // The lowest key is the picked key minus 24, held within 0..80: 100 gives 76, 127 would give
    // 103 and becomes 80, and 24 gives exactly 0.
    struct Case
    {
        int picked;
        int lowestKey;
    };
    // Drags past either end report keys outside 0..127 and hold the window at that end.
    const std::vector<Case> cases = {{0, 0}, {127, 80}, {100, 76}, {69, 45}, {-30, 0}, {300, 80}, {24, 0}};
    auto overview = std::make_unique<FakeKeySlotMap>();
    FakeKeySlotMap& slotMap = *overview;
    auto owned = std::make_unique<FakeKeyRange>(45);
    FakeKeyRange& range = *owned;
    Factory factory;
    auto presenter = factory.createKeySlotMapPresenter(std::move(overview), std::move(owned));
    EXPECT_EQ(slotMap.getShownRange(), (KeyRange{45, 92}));

    for (const Case& c : cases)
    {
        slotMap.pickSlot(c.picked);
        const KeyRange expected{c.lowestKey, c.lowestKey + 47};
        EXPECT_EQ(range.getRange(), expected) << "picked " << c.picked;
        // The pick has already moved the range, but the band is redrawn from the range's
        // announcement, so it is checked only after delivery.
        range.deliverPending();
        EXPECT_EQ(slotMap.getShownRange(), expected) << "picked " << c.picked;
    }
}

TEST(KeyRangeLabelPresenter, ReadsTheWindowAsNoteNames)
{
    // An octave starts at each multiple of 12, and key 0 is C-1. Key 45 is 3 * 12 + 9, hence A2,
    // and key 92 is 7 * 12 + 8, hence G#6. The slot count stays 128 whichever part of the keyboard
    // is in view.
    const std::vector<std::pair<int, std::string>> cases = {
        {45, "A2\u2013G#6 \u00B7 128 slots"},
        {0, "C-1\u2013B2 \u00B7 128 slots"},
        {80, "G#5\u2013G9 \u00B7 128 slots"},
        {12, "C0\u2013B3 \u00B7 128 slots"},
    };
    for (const auto& [lowestKey, text] : cases)
        EXPECT_EQ(KeyRangeLabelPresenter::makeRangeText({lowestKey, lowestKey + 47}), text);
}

TEST(KeyRangeLabelPresenter, FollowsTheWindowWhenTheChangeIsDelivered)
{
    auto label = std::make_unique<FakeLabel>();
    FakeLabel& readout = *label;
    auto owned = std::make_unique<FakeKeyRange>(45);
    FakeKeyRange& range = *owned;
    Factory factory;
    auto presenter = factory.createKeyRangeLabelPresenter(std::move(label), std::move(owned));
    EXPECT_EQ(readout.getText(), "A2\u2013G#6 \u00B7 128 slots");

    // The range has moved, but its change is still pending, so the readout keeps the old text
    // until the delivery below.
    range.scrollTo(57);
    EXPECT_EQ(readout.getText(), "A2\u2013G#6 \u00B7 128 slots");
    range.deliverPending();
    EXPECT_EQ(readout.getText(), "A3\u2013G#7 \u00B7 128 slots");
}

// ---- KeyPlaybackIndicatorPresenter -------------------------------------------------------------

TEST(KeyPlaybackIndicatorPresenter, PushesOnlyChangedKeysOnEachTick)
{
    FakeKeyedSamplePlayers players;
    // Set before the presenter exists, so that its first pass, which runs during construction and
    // needs no tick, has something to find.
    players.player(0).playing = true;
    players.player(69).playing = true;
    auto owned = std::make_unique<FakeKeyPlaybackIndicator>();
    FakeKeyPlaybackIndicator& indicator = *owned;
    auto ownedClock = std::make_unique<FakeClock>();
    FakeClock& clock = *ownedClock;
    Factory factory;
    auto presenter =
        factory.createKeyPlaybackIndicatorPresenter(std::move(owned), std::move(ownedClock), players, nullptr);

    // The view starts with no key lit, so the first pass reports only the sounding keys.
    using Calls = std::vector<std::pair<int, bool>>;
    EXPECT_EQ(indicator.getCalls(), Calls({{0, true}, {69, true}}));
    EXPECT_EQ(players.outOfRangeLookups, 0);

    clock.tick();
    EXPECT_EQ(indicator.getCalls().size(), 2u) << "an unchanged keyboard draws nothing";

    players.player(69).playing = false;
    players.player(127).playing = true;
    clock.tick();
    EXPECT_EQ(indicator.getCalls(), Calls({{0, true}, {69, true}, {69, false}, {127, true}}));
    EXPECT_EQ(indicator.getPlayingKeys(), std::set<int>({0, 127}));
    // Three passes, one at construction and one for each of two ticks, look up each of the 128
    // keys once: 384 lookups.
    EXPECT_EQ(players.lookupCount, 3 * 128);
    EXPECT_EQ(players.outOfRangeLookups, 0);
}

// A note from outside may begin and end between two polls: the engine's start count still shows
// it, lit for one tick, while notes that began before the keyboard came are no news.
TEST(KeyPlaybackIndicatorPresenter, ANoteThatBeganAndEndedBetweenTwoTicksLightsItsKeyForOneTick)
{
    FakeKeyedSamplePlayers players;
    FakePlaybackActivity activity;
    activity.begin(60);
    activity.end();
    auto owned = std::make_unique<FakeKeyPlaybackIndicator>();
    FakeKeyPlaybackIndicator& indicator = *owned;
    auto ownedClock = std::make_unique<FakeClock>();
    FakeClock& clock = *ownedClock;
    Factory factory;
    auto presenter =
        factory.createKeyPlaybackIndicatorPresenter(std::move(owned), std::move(ownedClock), players, &activity);
    using Calls = std::vector<std::pair<int, bool>>;
    EXPECT_TRUE(indicator.getCalls().empty());

    activity.begin(64);
    activity.end();
    activity.begin(65); // still sounding at the tick: lit by its player, as always
    players.player(65).playing = true;
    clock.tick();
    EXPECT_EQ(indicator.getCalls(), Calls({{64, true}, {65, true}}));
    // Key 64 has no playing player and no new start since the last tick, so it goes dark here. Key
    // 65 stays lit through its player.
    clock.tick();
    EXPECT_EQ(indicator.getCalls(), Calls({{64, true}, {65, true}, {64, false}}));
    clock.tick();
    EXPECT_EQ(indicator.getCalls().size(), 3u);

    activity.begin(65); // re-pressed between two ticks: stays lit, told nothing new
    clock.tick();
    EXPECT_EQ(indicator.getCalls().size(), 3u);
}

} // namespace
