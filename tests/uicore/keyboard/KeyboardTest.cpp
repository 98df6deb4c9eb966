#include "uicore/keyboard/Keyboard.h"
#include "uicore/keyboard/KeyboardView.h"

#include "uicore/GuiTestSupport.h"
#include "uicore/MouseTestSupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
using qv::test::sameColour;

using qv::uicore::Keyboard;
using qv::uicore::KeyboardView;

class ChangeCounter : public juce::ChangeListener
{
public:
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

// A 960 px view (keys of 960 / 28 px) over a 100 px keyboard and its 16 px scroll bar.
class KeyboardViewFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.setSize(960, 116);
        view.addChangeListener(&changes);
        deliver();
        changes.count = 0;
    }

    void TearDown() override { view.removeChangeListener(&changes); }

    // Change messages travel asynchronously; hand them over as the message loop would.
    void deliver()
    {
        view.getKeyboard().dispatchPendingMessages();
        view.dispatchPendingMessages();
    }

    juce::MidiKeyboardState state;
    KeyboardView view{state};
    ChangeCounter changes;
};

TEST_F(KeyboardViewFixture, FirstKeyIsClampedSoFortyEightKeysAlwaysShow)
{
    struct Case
    {
        int requested, first;
    };
    for (const auto& c : {Case{-5, 0}, Case{100, 80}, Case{37, 37}, Case{80, 80}, Case{0, 0}})
    {
        view.setFirstVisibleKey(c.requested);
        deliver();
        EXPECT_EQ(view.getFirstVisibleKey(), c.first) << "asked for " << c.requested;
        EXPECT_EQ(view.getLastVisibleKey(), c.first + 47);
    }
}

TEST_F(KeyboardViewFixture, LastWindowEndsWithKey127AtTheRightEdge)
{
    view.setFirstVisibleKey(80);
    deliver();
    auto& keyboard = view.getKeyboard();
    const float rightOfKey127 =
        static_cast<float>(keyboard.getX()) + keyboard.getKeyStartPosition(127) + keyboard.getKeyWidth();
    EXPECT_NEAR(rightOfKey127, 960.0f, 1.5f);
}

TEST_F(KeyboardViewFixture, BroadcastsOnlyWhenTheWholeFirstKeyChanges)
{
    view.setFirstVisibleKey(50);
    deliver();
    view.setFirstVisibleKey(50);
    deliver();
    EXPECT_EQ(changes.count, 1);

    // The framework scrolls by fractions of a key on wheel turns.
    qv::test::MouseDriver wheel(view.getKeyboard());
    wheel.wheel(100.0f, 50.0f, 0.01f);
    deliver();
    EXPECT_EQ(view.getFirstVisibleKey(), 50);
    EXPECT_EQ(changes.count, 1);
    wheel.wheel(100.0f, 50.0f, 0.02f);
    deliver();
    EXPECT_EQ(view.getFirstVisibleKey(), 51);
    EXPECT_EQ(changes.count, 2);
}

TEST_F(KeyboardViewFixture, WheelCannotScrollPastTheLastWindow)
{
    view.setFirstVisibleKey(78);
    deliver();
    qv::test::MouseDriver wheel(view.getKeyboard());
    wheel.wheel(100.0f, 50.0f, 1.0f);
    deliver();
    EXPECT_EQ(view.getFirstVisibleKey(), 80);
    EXPECT_EQ(view.getLastVisibleKey(), 127);
}

TEST_F(KeyboardViewFixture, ScrollBarAndKeyboardFollowEachOther)
{
    auto& bar = view.getScrollBar();
    struct Case
    {
        double barStart;
        int first;
    };
    for (const auto& c : {Case{60.5, 60}, Case{61.5, 62}, Case{95.0, 80}, Case{12.2, 12}})
    {
        bar.setCurrentRangeStart(c.barStart, juce::sendNotificationSync);
        deliver();
        EXPECT_EQ(view.getFirstVisibleKey(), c.first) << "bar at " << c.barStart;
    }
    view.setFirstVisibleKey(44);
    deliver();
    EXPECT_DOUBLE_EQ(bar.getCurrentRangeStart(), 44.0);
    EXPECT_DOUBLE_EQ(bar.getCurrentRangeSize(), 48.0);
}

// A window starting on a black key puts the next white key at the left edge.
TEST_F(KeyboardViewFixture, WindowStartingOnABlackKeyShiftsToTheNextWhiteKey)
{
    auto& keyboard = view.getKeyboard();
    view.setFirstVisibleKey(36);
    deliver();
    EXPECT_EQ(keyboard.getX(), 0);
    EXPECT_NEAR(keyboard.getKeyWidth(), 960.0f / 28.0f, 1e-3f);

    view.setFirstVisibleKey(37);
    deliver();
    EXPECT_LT(keyboard.getX(), 0);
    EXPECT_NEAR(static_cast<float>(keyboard.getX()) + keyboard.getKeyStartPosition(38), 0.0f, 0.5f);
    EXPECT_EQ(keyboard.getRight(), 960);
}

TEST_F(KeyboardViewFixture, HidingTheScrollBarGivesTheKeysItsHeight)
{
    EXPECT_EQ(view.getKeyboard().getHeight(), 100);
    view.setScrollBarVisible(false);
    EXPECT_EQ(view.getKeyboard().getHeight(), 116);
    EXPECT_FALSE(view.getScrollBar().isVisible());
}

TEST_F(KeyboardViewFixture, NeverShowsTheFrameworkScrollButtons)
{
    view.setFirstVisibleKey(60);
    deliver();
    for (auto* child : view.getKeyboard().getChildren())
        EXPECT_FALSE(child->isVisible());
}

TEST(Keyboard, LabelsOnlyCKeysWithMiddleCAsC4)
{
    juce::MidiKeyboardState state;
    Keyboard keyboard(state, juce::KeyboardComponentBase::horizontalKeyboard);
    EXPECT_EQ(keyboard.getWhiteNoteText(60), "C4");
    EXPECT_EQ(keyboard.getWhiteNoteText(0), "C-1");
    EXPECT_EQ(keyboard.getWhiteNoteText(62), "");
    EXPECT_EQ(keyboard.getRangeStart(), 21);
    EXPECT_EQ(keyboard.getRangeEnd(), 108);
    keyboard.setKeyWidth(960.0f / 28.0f);
    EXPECT_FLOAT_EQ(keyboard.getLabelFontHeight(), 12.0f);
    keyboard.setKeyWidth(10.0f);
    EXPECT_FLOAT_EQ(keyboard.getLabelFontHeight(), 9.0f);
}

TEST(Keyboard, PlayingSetFollowsSetKeyPlaying)
{
    juce::MidiKeyboardState state;
    Keyboard keyboard(state, juce::KeyboardComponentBase::horizontalKeyboard);
    keyboard.setKeyPlaying(60, true);
    keyboard.setKeyPlaying(60, true);
    EXPECT_TRUE(keyboard.isKeyPlaying(60));
    keyboard.setKeyPlaying(61, false);
    EXPECT_FALSE(keyboard.isKeyPlaying(61));
    keyboard.setKeyPlaying(60, false);
    EXPECT_FALSE(keyboard.isKeyPlaying(60));
}

// A keyboard that records what it asks to have repainted: the framework hands every repaint
// request to a component's cached image first, so a recording one sees each area exactly.
class RepaintedKeys : public ::testing::Test
{
protected:
    struct RepaintRecorder : juce::CachedComponentImage
    {
        explicit RepaintRecorder(juce::Component& c) : component(c) {}
        void paint(juce::Graphics&) override {}
        bool invalidateAll() override { return invalidate(component.getLocalBounds()); }
        bool invalidate(const juce::Rectangle<int>& area) override
        {
            areas.push_back(area);
            return false;
        }
        void releaseResources() override {}
        juce::Component& component;
        std::vector<juce::Rectangle<int>> areas;
    };

    void SetUp() override
    {
        keyboard.setBounds(0, 0, 960, 64);
        keyboard.setKeyWidth(960.0f / 28.0f);
        keyboard.setLowestVisibleKey(36);
        keyboard.setVisible(true);
        keyboard.setCachedComponentImage(recorder); // the keyboard owns it from here
        takeRepaints();                             // whatever setting it up asked for
    }

    // The areas asked for since the last call, after the pending messages are handled.
    std::vector<juce::Rectangle<int>> takeRepaints()
    {
        qv::test::deliverMessages(20);
        auto areas = recorder->areas;
        recorder->areas.clear();
        return areas;
    }

    void expectOnlyKeyRepainted(int key)
    {
        const auto area = keyboard.getRectangleForKey(key).getSmallestIntegerContainer().expanded(1);
        const auto areas = takeRepaints();
        ASSERT_FALSE(areas.empty()) << key;
        for (const auto& asked : areas)
            EXPECT_TRUE(area.contains(asked)) << key << ": " << asked.toString() << " outside " << area.toString();
    }

    juce::MidiKeyboardState state;
    Keyboard keyboard{state, juce::KeyboardComponentBase::horizontalKeyboard};
    RepaintRecorder* recorder = new RepaintRecorder(keyboard);
};

// Lighting a key must not redraw the keyboard: what is repainted after a change is that key.
TEST_F(RepaintedKeys, LightingOrClearingAKeyRepaintsThatKeyAlone)
{
    for (const int key : {38, 37}) // a white key, with parts of its black neighbours, and a black one
        for (const bool playing : {true, false})
        {
            keyboard.setKeyPlaying(key, playing);
            expectOnlyKeyRepainted(key);
        }

    keyboard.setKeyPlaying(38, false); // no change
    keyboard.setKeyPlaying(5, true);   // below the keyboard's range: nothing shows it
    EXPECT_TRUE(takeRepaints().empty());
}

// The framework keyboard would look for changed notes twenty times a second; this one is told.
TEST_F(RepaintedKeys, ANoteOfTheStateRedrawsItsKeyWithoutAnyTimer)
{
    EXPECT_FALSE(((juce::Timer&)keyboard).isTimerRunning());

    state.noteOn(1, 40, 1.0f);
    expectOnlyKeyRepainted(40);
    std::thread([this] { state.noteOff(1, 40, 0.0f); }).join(); // a note from another thread
    expectOnlyKeyRepainted(40);
    EXPECT_TRUE(takeRepaints().empty()) << "nothing changed since";
}

// Pixel probes on a view whose first key is C2 (36): key 38 (D) is white, key 37 (C#) black.
class KeyboardPaintFixture : public ::testing::Test
{
protected:
    juce::Image paintWithKeyHeight(int keyHeight)
    {
        view.setScrollBarVisible(false);
        view.setSize(960, keyHeight);
        return qv::test::paintComponent(view);
    }

    // The middle of key 38, clear of the black keys beside it.
    int dCentreX() const { return juce::roundToInt(960.0f / 28.0f * 1.5f); }

    juce::MidiKeyboardState state;
    KeyboardView view{state};
    Keyboard& keyboard = view.getKeyboard();
};

TEST_F(KeyboardPaintFixture, MarkerDotIsOpaqueAndNeedsAKeyTallerThanElevenPixels)
{
    keyboard.setKeyMarker(38, juce::Colours::red.withAlpha(0.2f));
    const auto tall = paintWithKeyHeight(40);
    EXPECT_PRED2(sameColour, tall.getPixelAt(dCentreX(), 40 - 7), juce::Colours::red);

    const auto twelve = paintWithKeyHeight(12);
    EXPECT_PRED2(sameColour, twelve.getPixelAt(dCentreX(), 12 - 7), juce::Colours::red);

    const auto eleven = paintWithKeyHeight(11);
    EXPECT_FALSE(qv::test::coloursNear(eleven.getPixelAt(dCentreX(), 11 - 7), juce::Colours::red, 40));
}

TEST_F(KeyboardPaintFixture, PlayingOverlayCoversTheKey)
{
    keyboard.setColour(Keyboard::playingKeyColourId, juce::Colour(0x8C7EC8FF));
    keyboard.setKeyPlaying(38, true);
    const auto image = paintWithKeyHeight(80);
    const auto white = keyboard.findColour(juce::MidiKeyboardComponent::whiteNoteColourId);
    EXPECT_PRED2(sameColour, image.getPixelAt(dCentreX(), 70), white.overlaidWith(juce::Colour(0x8C7EC8FF)));
    EXPECT_PRED2(sameColour, image.getPixelAt(dCentreX() + 35, 70), white) << "key 40 is not playing";
}

TEST_F(KeyboardPaintFixture, TintIsOverlaidOnEachKeysOwnFill)
{
    const auto tint = juce::Colour(0x80FF0000);
    keyboard.setKeyTint(37, tint);
    keyboard.setKeyTint(38, tint);
    const auto image = paintWithKeyHeight(80);
    const auto white = keyboard.findColour(juce::MidiKeyboardComponent::whiteNoteColourId);
    const auto black = keyboard.findColour(juce::MidiKeyboardComponent::blackNoteColourId);
    const int blackKeyX = juce::roundToInt(960.0f / 28.0f * 0.93f); // middle of C#
    EXPECT_PRED2(sameColour, image.getPixelAt(dCentreX(), 70), white.overlaidWith(tint));
    EXPECT_PRED2(sameColour, image.getPixelAt(blackKeyX, 20), black.overlaidWith(tint));

    keyboard.clearKeyTints();
    const auto cleared = qv::test::paintComponent(view);
    EXPECT_PRED2(sameColour, cleared.getPixelAt(dCentreX(), 70), white);
}
} // namespace
