/*
 * Each adapter is driven through a real widget or keyboard state, and what comes out is compared
 * with exact expected values. For the adapters that report to listeners, a KeyRecorder turns every
 * callback into a line of a shared Log, so the tests check order and count as well as content.
 * Range changes reach listeners only after deliver() has run, while picks and notes are logged
 * before the triggering call returns. The tick, marker and playing adapters work the other way:
 * the test sets a value and reads it back from the widget.
 */
#include "editor/panels/keys/KeyMarkerAdapter.h"
#include "editor/panels/keys/KeyPlaybackIndicatorAdapter.h"
#include "editor/panels/keys/KeyRangeAdapter.h"
#include "editor/panels/keys/KeySlotMapAdapter.h"
#include "editor/panels/keys/KeySlotTickAdapter.h"
#include "editor/panels/keys/KeyboardAdapter.h"

#include "uicore/GuiTestSupport.h"
#include "uicore/MouseTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The adapters between the core's key views and the keyboard widgets, each on a bare widget.
namespace
{
using qv::orvela::KeySlotMapAdapter;
using qv::orvela::KeySlotMapComponent;
using qv::orvela::KeySlotTickAdapter;
using qv::orvela::core::KeyMark;
using qv::orvela::core::KeyRange;
using Log = std::vector<std::string>;

// Both ends are inclusive, so "36..83" stands for 83 - 36 + 1 = 48 keys.
std::string rangeText(KeyRange range)
{
    return std::to_string(range.lowestKey) + ".." + std::to_string(range.highestKey);
}

// Records what an adapter tells it; `then` runs after each call (to remove listeners meanwhile).
struct KeyRecorder : qv::orvela::core::IKeyRange::Listener,
                     qv::orvela::core::IKeySlotMap::Listener,
                     qv::orvela::core::IKeyboard::Listener
{
    // The log is held by reference and must outlive the recorder. Two recorders can share one log,
    // which shows the order of their calls; a name then tells their lines apart.
    explicit KeyRecorder(Log& sharedLog, std::string recorderName = "") : log(sharedLog), name(std::move(recorderName))
    {
    }

    void keyRangeChanged(KeyRange range) override { record("range " + rangeText(range)); }
    void keySlotPicked(int key) override { record("picked " + std::to_string(key)); }
    void keyPressed(int note, bool shiftDown) override
    {
        record((shiftDown ? "shift-pressed " : "pressed ") + std::to_string(note));
    }
    void keyReleased(int note) override { record("released " + std::to_string(note)); }

    // The line is logged before `then` runs, so a call that removes listeners or destroys the
    // adapter still leaves its trace. The check is needed because calling an empty std::function
    // throws.
    void record(const std::string& line)
    {
        log.push_back(name.empty() ? line : name + ": " + line);
        if (then)
            then();
    }

    Log& log;
    std::string name;
    std::function<void()> then;
};

// ---- KeyRangeAdapter ---------------------------------------------------------------------------

class KeyRangeAdapter : public ::testing::Test
{
protected:
    // The final deliver() drains what sizing the view has queued. Otherwise an adapter made later
    // in the test could hear of a change the test did not make.
    void SetUp() override
    {
        view.setScrollBarVisible(false);
        view.setSize(960, 64);
        deliver();
    }

    // The view's change messages travel through the message queue; hand them over as it would.
    void deliver()
    {
        // The keyboard goes first, so whatever its messages make the view queue is still handed
        // over by the next line.
        view.getKeyboard().dispatchPendingMessages();
        view.dispatchPendingMessages();
    }

    // Declared before the view, which is built on it: members are destroyed in reverse order, so
    // the state outlives the view.
    juce::MidiKeyboardState state;
    qv::uicore::KeyboardView view{state};
    Log log;
};

TEST_F(KeyRangeAdapter, ReadsAndMovesTheKeyboardsWindowOfFortyEightKeys)
{
    qv::orvela::KeyRangeAdapter adapter(view);
    EXPECT_EQ(adapter.getRange(), (KeyRange{36, 83}));

    struct Case
    {
        int requested;
        KeyRange shown;
    };
    // The window keeps its 48 keys and is pushed back inside 0 to 127. Asking for -5 gives 0..47,
    // and asking for 100 gives 80..127, since 127 - 47 = 80 is the highest possible start. Key 37
    // is a black key and is still taken as the lowest one.
    for (const auto& c : {Case{45, {45, 92}}, Case{-5, {0, 47}}, Case{100, {80, 127}}, Case{37, {37, 84}}})
    {
        adapter.setLowestKey(c.requested);
        EXPECT_EQ(adapter.getRange(), c.shown) << "asked for " << c.requested; // at once, before any message
        EXPECT_EQ(view.getFirstVisibleKey(), c.shown.lowestKey);
    }
}

TEST_F(KeyRangeAdapter, ListenersHearOfAMoveOnlyWhenTheViewsMessageArrives)
{
    qv::orvela::KeyRangeAdapter adapter(view);
    KeyRecorder recorder(log);
    adapter.addListener(&recorder);
    adapter.addListener(&recorder); // once only
    // A null listener must be ignored; if it were stored, the next pass would call through it.
    adapter.addListener(nullptr);

    adapter.setLowestKey(50);
    EXPECT_TRUE(log.empty()) << "heard inside setLowestKey";
    // One line is expected although the recorder was added twice.
    deliver();
    EXPECT_EQ(log, (Log{"range 50..97"}));

    // A move made on the view itself (its scroll bar, the mouse wheel) is heard the same way.
    view.setFirstVisibleKey(12);
    deliver();
    EXPECT_EQ(log, (Log{"range 50..97", "range 12..59"}));

    adapter.removeListener(&recorder);
    adapter.setLowestKey(20);
    deliver();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(KeyRangeAdapter, AListenerRemovingItselfOrAnotherDoesNotDisturbThePass)
{
    qv::orvela::KeyRangeAdapter adapter(view);
    KeyRecorder first(log, "a"), second(log, "b");
    // Which of the two locals has the lower address is not fixed, so the roles are given out by
    // address. Both recorders have the same layout, so their listener base pointers compare in the
    // same order as the recorders themselves.
    auto& lower = &first < &second ? first : second;
    auto& higher = &first < &second ? second : first;
    // Called in pointer order: the lower one removes itself and the higher one, which was going
    // to be called next and is therefore skipped.
    lower.then = [&]
    {
        adapter.removeListener(&lower);
        adapter.removeListener(&higher);
    };
    adapter.addListener(&first);
    adapter.addListener(&second);

    adapter.setLowestKey(60);
    deliver();
    EXPECT_EQ(log, (Log{lower.name + ": range 60..107"}));
}

TEST_F(KeyRangeAdapter, AnAdapterGoneBeforeItsMessageArrivesIsNotCalled)
{
    auto adapter = std::make_unique<qv::orvela::KeyRangeAdapter>(view);
    KeyRecorder recorder(log);
    adapter->addListener(&recorder);
    adapter->setLowestKey(70);
    // The change is already queued in the view when the adapter goes, so delivery must find no
    // trace of the adapter.
    adapter.reset();
    deliver();
    EXPECT_TRUE(log.empty());
}

// ---- KeySlotMapAdapter, KeySlotTickAdapter -----------------------------------------------------

TEST(KeySlotMapAdapter, PassesPicksOnAndSetsTheBandAndUnbindsWhenItGoes)
{
    KeySlotMapComponent map;
    map.setSize(128, 17); // one pixel per key
    Log log;
    KeyRecorder recorder(log);
    qv::test::MouseDriver mouse(map);
    {
        // The inner scope ends the adapter while the map, the mouse and the recorder live on,
        // which the checks after it depend on.
        KeySlotMapAdapter adapter(map);
        adapter.addListener(&recorder);
        mouse.press(10.0f, 8.0f);
        mouse.drag(-30.0f, 8.0f);
        mouse.release(-30.0f, 8.0f);
        // Press and drag each give a pick, and releasing at the same spot adds none. The position
        // left of the map arrives as -30, not clamped to key 0, so listeners must cope with keys
        // outside 0 to 127.
        EXPECT_EQ(log, (Log{"picked 10", "picked -30"}));

        adapter.setShownRange(KeyRange{45, 92});
        EXPECT_EQ(map.getShownRange(), (KeyRange{45, 92}));

        adapter.removeListener(&recorder);
        mouse.click(20.0f, 8.0f);
        EXPECT_EQ(log.size(), 2u);
        // Registered again so that the silence after the scope comes from the adapter's end and
        // not from a missing listener.
        adapter.addListener(&recorder);
    }
    EXPECT_FALSE(map.onKeyPicked) << "the overview still calls into a destroyed adapter";
    mouse.click(30.0f, 8.0f);
    EXPECT_EQ(log.size(), 2u);
}

TEST(KeySlotMapAdapter, AListenerMayLeaveOrDestroyTheAdapterFromInsideItsCall)
{
    KeySlotMapComponent map;
    map.setSize(128, 17);
    Log log;
    KeyRecorder first(log, "a"), second(log, "b");
    auto adapter = std::make_unique<KeySlotMapAdapter>(map);
    auto& lower = &first < &second ? first : second;
    // This destroys the adapter while its own notification is still on the call stack. After the
    // listener returns, the pass may not touch the adapter's members, and the second listener is
    // not called.
    lower.then = [&] { adapter.reset(); };
    adapter->addListener(&first);
    adapter->addListener(&second);

    qv::test::MouseDriver(map).press(5.0f, 8.0f);
    EXPECT_EQ(log, (Log{lower.name + ": picked 5"}));
    EXPECT_FALSE(map.onKeyPicked);
}

TEST(KeySlotTickAdapter, TheHighlightedKeysBecomeTheOverviewsTicksAsGiven)
{
    KeySlotMapComponent map;
    KeySlotTickAdapter adapter(map);
    // Neither sorted nor freed of duplicates: the order and the repeated 60 must come back
    // unchanged.
    adapter.setHighlightedKeys({64, 60, 60});
    EXPECT_EQ(map.getTickedKeys(), (std::vector<int>{64, 60, 60}));
    adapter.setHighlightedKeys({});
    EXPECT_TRUE(map.getTickedKeys().empty());
}

// ---- KeyboardAdapter ---------------------------------------------------------------------------

class KeyboardAdapter : public ::testing::Test
{
protected:
    // The modifier record is static and shared by the whole process, so a Shift left held would
    // leak into later tests.
    void TearDown() override { holdShift(false); }

    // The framework reads Shift from its record of the modifier keys, which a window's events keep
    // up to date; here the test sets it.
    static void holdShift(bool held)
    {
        // Only the Shift flag changes; the other modifier flags keep their values.
        juce::ModifierKeys::currentModifiers =
            held ? juce::ModifierKeys::currentModifiers.withFlags(juce::ModifierKeys::shiftModifier)
                 : juce::ModifierKeys::currentModifiers.withoutFlags(juce::ModifierKeys::shiftModifier);
    }

    juce::MidiKeyboardState state;
    Log log;
};

TEST_F(KeyboardAdapter, NotesBecomeKeyPressesWithTheShiftStateOfTheirStart)
{
    qv::orvela::KeyboardAdapter adapter(state);
    KeyRecorder recorder(log);
    adapter.addListener(&recorder);

    state.noteOn(1, 60, 0.8f);
    state.noteOff(1, 60, 0.0f);
    holdShift(true);
    // Shift is read when the note starts. The release carries no Shift state, so letting go early
    // cannot change what was reported.
    state.noteOn(16, 62, 0.1f); // any channel, any velocity
    holdShift(false);           // let go of Shift before the key: it still was a select
    state.noteOff(16, 62, 0.5f);

    EXPECT_EQ(log, (Log{"pressed 60", "released 60", "shift-pressed 62", "released 62"}));
}

TEST_F(KeyboardAdapter, ClicksOnTheOnScreenKeysArriveAsPressesAndReleases)
{
    qv::uicore::KeyboardView view(state);
    view.setScrollBarVisible(false);
    view.setSize(960, 64);
    // The framework finds the key under the mouse only on a keyboard that shows in a window.
    view.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    view.setVisible(true);
    // Starting at 48, the window of 48 keys reaches to 95, so keys 60 and 64 are both in view for
    // the mouse.
    view.setFirstVisibleKey(48);
    auto& keys = view.getKeyboard();
    qv::orvela::KeyboardAdapter adapter(state);
    KeyRecorder recorder(log);
    adapter.addListener(&recorder);

    // Low on a white key, below the black keys.
    const auto c4 = keys.getRectangleForKey(60);
    const auto e4 = keys.getRectangleForKey(64);
    qv::test::MouseDriver mouse(keys);
    mouse.press(c4.getCentreX(), c4.getBottom() - 5.0f);
    mouse.drag(e4.getCentreX(), e4.getBottom() - 5.0f); // gliding on to another key
    mouse.release(e4.getCentreX(), e4.getBottom() - 5.0f);

    // Gliding releases the old key before it presses the new one, so two keys are never down at
    // once.
    EXPECT_EQ(log, (Log{"pressed 60", "released 60", "pressed 64", "released 64"}));
    view.removeFromDesktop();
}

TEST_F(KeyboardAdapter, GoneAdaptersHearNothingAndListenersMayLeaveMidPass)
{
    KeyRecorder leaving(log, "a"), staying(log, "b");
    auto adapter = std::make_unique<qv::orvela::KeyboardAdapter>(state);
    auto& lower = &leaving < &staying ? leaving : staying;
    auto& higher = &leaving < &staying ? staying : leaving;
    // Here the listener removes only itself, so the pass must carry on and still reach the higher
    // one.
    lower.then = [&] { adapter->removeListener(&lower); };
    adapter->addListener(&leaving);
    adapter->addListener(&staying);

    state.noteOn(1, 70, 1.0f);
    EXPECT_EQ(log, (Log{lower.name + ": pressed 70", higher.name + ": pressed 70"}));

    adapter.reset();
    state.noteOff(1, 70, 0.0f); // the state no longer knows the adapter
    EXPECT_EQ(log.size(), 2u);
}

// ---- KeyMarkerAdapter, KeyPlaybackIndicatorAdapter ---------------------------------------------

class KeyboardWidgetFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.setScrollBarVisible(false);
        view.setSize(960, 64);
        view.setFirstVisibleKey(48);
    }

    std::optional<juce::Colour> marker(int key) const { return keys().getKeyMarker(key); }
    std::optional<juce::Colour> tint(int key) const { return keys().getKeyTint(key); }
    // The cast lets the const helpers above reach the keyboard. It is valid because `view` itself
    // is not a const object.
    qv::uicore::Keyboard& keys() const { return const_cast<qv::uicore::KeyboardView&>(view).getKeyboard(); }

    juce::MidiKeyboardState state;
    qv::uicore::KeyboardView view{state};
};

// The fixture has the same name as the adapter it tests and hides it here, so the tests must write
// qv::orvela:: in full.
class KeyMarkerAdapter : public KeyboardWidgetFixture
{
};

class KeyPlaybackIndicatorAdapter : public KeyboardWidgetFixture
{
};

TEST_F(KeyMarkerAdapter, EachCallRedrawsEveryDotAndTheSelectionTint)
{
    qv::orvela::KeyMarkerAdapter adapter(keys());
    const juce::Colour selected{qv::orvela::KeyMarkerAdapter::selectedTint};
    using Marks = std::vector<KeyMark>;
    // An empty optional means that the key must have no dot or no tint, not that the value is left
    // unchecked.
    struct Expected
    {
        int key;
        std::optional<juce::Colour> marker, tint;
    };
    struct Case
    {
        const char* what;
        Marks marks;
        std::vector<Expected> expected;
    };
    // The cases run in this order on one adapter, and the second and third rely on what the case
    // before left on the keys. In "0xff123456" the x is skipped and nine digits remain, 0ff123456,
    // of which the last eight give FF123456.
    const Case cases[] = {
        {"dots in the gestures' colours, the selected key tinted",
         Marks{{60, "ff9e9e9e", false}, {62, "FFE05A47", true}},
         {{60, juce::Colour(0xFF9E9E9E), std::nullopt}, {62, juce::Colour(0xFFE05A47), selected}}},
        {"a new selection moves the tint",
         Marks{{60, "ff9e9e9e", true}, {62, "ffe05a47", false}},
         {{60, juce::Colour(0xFF9E9E9E), selected}, {62, juce::Colour(0xFFE05A47), std::nullopt}}},
        {"no marks clear everything", Marks{}, {{60, std::nullopt, std::nullopt}, {62, std::nullopt, std::nullopt}}},
        {"two marks on one key: the later dot wins, the earlier tint stays",
         Marks{{64, "ff00ff00", true}, {64, "ff0000ff", false}},
         {{64, juce::Colour(0xFF0000FF), selected}}},
        {"loose colour texts",
         Marks{{65, "0xff123456", false}, {67, "9e9e9e", false}, {69, "1234567890", false}},
         // non-digits skipped; six digits leave alpha 0; of more than eight digits the last eight count
         {{65, juce::Colour(0xFF123456), std::nullopt},
          {67, juce::Colour(0x009E9E9E), std::nullopt},
          {69, juce::Colour(0x34567890), std::nullopt}}},
    };
    for (const auto& c : cases)
    {
        adapter.setMarks(c.marks);
        for (const auto& e : c.expected)
        {
            EXPECT_EQ(marker(e.key), e.marker) << c.what << ", key " << e.key;
            EXPECT_EQ(tint(e.key), e.tint) << c.what << ", key " << e.key;
        }
    }
}

TEST_F(KeyMarkerAdapter, ASixDigitColourStillDrawsAnOpaqueDot)
{
    qv::orvela::KeyMarkerAdapter adapter(keys());
    // Six digits leave the marker's alpha at 0, so drawing it as stored would show nothing. This
    // test checks the painted pixel instead of the stored colour.
    adapter.setMarks({{64, "e05a47", false}});
    // The point sampled below lies 7 px above the key's bottom edge: the gap of 3 plus half the
    // dot's 8.
    const auto key = keys().getRectangleForKey(64);
    // The dot: 8 px wide, centred, its bottom 3 px above the key's bottom edge.
    const auto dotCentre = juce::Point<float>(key.getCentreX(), key.getBottom() - 7.0f).toInt();

    const auto image = qv::test::paintComponent(keys());
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(dotCentre.x, dotCentre.y), juce::Colour(0xFFE05A47), 3))
        << image.getPixelAt(dotCentre.x, dotCentre.y).toDisplayString(true);
}

TEST_F(KeyPlaybackIndicatorAdapter, MarksKeysAsPlaying)
{
    qv::orvela::KeyPlaybackIndicatorAdapter adapter(keys());
    adapter.setKeyPlaying(60, true);
    // Switching off a key that was not playing must be harmless and leave key 60 playing.
    adapter.setKeyPlaying(61, false);
    EXPECT_TRUE(keys().isKeyPlaying(60));
    EXPECT_FALSE(keys().isKeyPlaying(61));
    adapter.setKeyPlaying(60, false);
    EXPECT_FALSE(keys().isKeyPlaying(60));
}
} // namespace
