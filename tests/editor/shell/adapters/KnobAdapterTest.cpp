/*
 * Checks how KnobAdapter carries a rotary slider's changes to a listener and a presenter's writes
 * back to the slider. Each case builds a fresh DopplerKnob, acts on it with synthetic mouse
 * events, with direct slider calls or through the adapter, and then compares the shared event log
 * and the slider's own value. Gestures that act on the knob must log their values first and "knob
 * released" last, while writes through the adapter must log nothing. NaN and doubles too large for
 * a float must be undone, whereas an infinite write ends at the nearer end of the range.
 */
#include "AdapterTestSupport.h"

#include "editor/shell/adapters/KnobAdapter.h"
#include "uicore/MouseTestSupport.h"
#include "uicore/sliders/RotarySlider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace qv::orvela;
using namespace qv::orvela::testing;

namespace
{
// A 60 x 60 Doppler-style knob: 0..100 in steps of 5, at 50, double-click (or Alt-click) back to 0;
// configured before any adapter sits on it, as its component does.
struct DopplerKnobWidget : qv::uicore::RotarySlider<>
{
    DopplerKnobWidget() : qv::uicore::RotarySlider<>("doppler", 0, "%")
    {
        // The range has to come before the value, because a slider limits a value to the range in
        // force when it is set.
        setRange(0.0, 100.0, 5.0);
        setValue(50.0, juce::dontSendNotification);
        setDoubleClickReturnValue(true, 0.0);
        setBounds(0, 0, 60, 60);
        setVisible(true);
    }
};

// The log comes first because the recorder keeps writing into it, and the adapter follows the knob
// it sits on. Members die in reverse order, so the destructor body unregisters the recorder while
// both it and the adapter still exist.
struct DopplerKnob
{
    DopplerKnob() { adapter.addListener(&recorder); }
    ~DopplerKnob() { adapter.removeListener(&recorder); }

    // Builds an event that names the knob as both current and original component, with the press
    // at the same point and time, so it reads as a single click without movement.
    juce::MouseEvent eventAt(float x, float y, juce::ModifierKeys mods)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {x, y}, mods,
                                juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &knob, &knob, now,
                                {x, y}, now, 1, false);
    }

    EventLog log;
    DopplerKnobWidget knob;
    KnobAdapter adapter{knob};
    KnobRecorder recorder{log};
};

struct GestureCase
{
    const char* gesture;
    std::function<void(DopplerKnob&)> perform;
    EventLog heard;
    double valueAfter;
};
} // namespace

// What the user does to a knob, and what its presenter hears: resets and wheel steps come
// bracketed like a drag, so each ends in a release the presenter can commit on.
TEST(KnobAdapter, UserGesturesReachTheListenerEndingInARelease)
{
    const auto alt = juce::ModifierKeys(juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier);
    const std::vector<GestureCase> cases{
        {"press in the middle and let go",
         [](DopplerKnob& k) { qv::test::MouseDriver(k.knob).click(30.0f, 30.0f); },
         {"knob released"},
         50.0},
        {"double-click",
         [](DopplerKnob& k) { k.knob.mouseDoubleClick(k.eventAt(30, 30, {})); },
         {"knob 0", "knob released"},
         0.0},
        {"double-click at the reset value",
         [](DopplerKnob& k)
         {
             // This write is silent, so the one expected line, "knob released", comes from the
             // double-click alone: nothing changed, yet the gesture still ends in a release.
             k.adapter.setValue(0.0f);
             k.knob.mouseDoubleClick(k.eventAt(30, 30, {}));
         },
         {"knob released"},
         0.0},
        {"double-click with the reset value outside the range",
         [](DopplerKnob& k)
         {
             // 150 lies above the maximum of 100, and the expected result is no reset at all
             // rather than a jump to 100: no line, and the value stays 50.
             k.knob.setDoubleClickReturnValue(true, 150.0);
             k.knob.mouseDoubleClick(k.eventAt(30, 30, {}));
         },
         {},
         50.0},
        {"Alt-click",
         [alt](DopplerKnob& k)
         {
             k.knob.mouseDown(k.eventAt(30, 30, alt));
             k.knob.mouseUp(k.eventAt(30, 30, {}));
         },
         {"knob 0", "knob released"},
         0.0},
        {"one wheel step up",
         [](DopplerKnob& k) { qv::test::MouseDriver(k.knob).wheel(30.0f, 30.0f, 0.25f); },
         {"knob 55", "knob released"},
         55.0},
        {"one wheel step down",
         [](DopplerKnob& k) { qv::test::MouseDriver(k.knob).wheel(30.0f, 30.0f, -0.25f); },
         {"knob 45", "knob released"},
         45.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.gesture);
        DopplerKnob k;
        c.perform(k);
        EXPECT_EQ(k.log, c.heard);
        EXPECT_EQ(k.knob.getValue(), c.valueAfter);
    }
}

TEST(KnobAdapter, DragReportsEveryStepAndReleasesOnlyAtTheEnd)
{
    DopplerKnob k;
    qv::test::MouseDriver mouse(k.knob);
    mouse.press(30.0f, 5.0f); // straight up: the value it already has
    mouse.drag(45.0f, 8.0f);
    mouse.drag(55.0f, 25.0f);
    mouse.drag(50.0f, 50.0f);
    // One line for each of the three drags; the press added none, since it landed on the value the
    // knob already had.
    EXPECT_EQ(k.log.size(), 3u);
    for (const auto& line : k.log)
        EXPECT_EQ(line.rfind("knob ", 0), 0u) << line;
    EXPECT_EQ(k.log.back(), logLine("knob", float(k.knob.getValue())));

    mouse.release(50.0f, 50.0f);
    EXPECT_EQ(k.log.size(), 4u);
    EXPECT_EQ(k.log.back(), "knob released");
}

// The framework slider stores whatever it is handed; a NaN or a double past float's range must
// neither reach a presenter nor stay in the knob.
TEST(KnobAdapter, NonFiniteValuesNeverReachTheListener)
{
    struct Case
    {
        const char* what;
        std::function<void(DopplerKnob&)> perform;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases{
        {"the knob is handed NaN", [](DopplerKnob& k) { k.knob.setValue(std::nan(""), juce::sendNotificationSync); }},
        {"the knob is handed a double past float's range",
         [](DopplerKnob& k)
         {
             // Without the wider range the slider would limit 1.0e300 to 100, an ordinary value,
             // and the case would prove nothing.
             k.knob.setRange(0.0, 1.0e300);
             k.knob.setValue(1.0e300, juce::sendNotificationSync);
         }},
        {"a presenter writes NaN", [nan](DopplerKnob& k) { k.adapter.setValue(nan); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        DopplerKnob k;
        c.perform(k);
        // The message is evaluated only when the expectation fails, which means the log has an
        // entry, so front() is never called on an empty log.
        EXPECT_TRUE(k.log.empty()) << k.log.front();
        EXPECT_EQ(k.knob.getValue(), 50.0) << "back at its last finite value";
    }
}

TEST(KnobAdapter, InfiniteWritesAreLimitedToTheRangeSilently)
{
    DopplerKnob k;
    k.adapter.setValue(std::numeric_limits<float>::infinity());
    EXPECT_EQ(k.knob.getValue(), 100.0);
    k.adapter.setValue(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(k.knob.getValue(), 0.0);
    EXPECT_TRUE(k.log.empty());
}
