/*
 * Checks the render panel's presenters: progress bar, percentage, queue lines, toggle button and
 * Doppler knob. Fakes stand in for the widgets and for the queue, and are handed to a presenter
 * while the test keeps a raw pointer or reference. Progress reaches the presenters through a value
 * that announces itself, whereas a queue change takes two steps: set the fake's fields, then call
 * announce(). Values and readouts are declared before the presenter so that they outlive it, and
 * several tests check that destroying it leaves no listener behind.
 */
#include "logic/inspector/GestureDopplerKnobPresenter.h"
#include "logic/inspector/PercentLabelPresenter.h"
#include "logic/inspector/RenderProgressPresenter.h"
#include "logic/inspector/RenderQueuePresenter.h"
#include "logic/shell/ToggleButtonPresenter.h"

#include "core/model/Gesture.h"
#include "core/rendering/IRenderQueueReadout.h"
#include "core/values/Value.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/FakeButton.h"
#include "tests/fakes/FakeKnob.h"
#include "tests/fakes/FakeLabel.h"
#include "tests/fakes/FakeProgressBar.h"
#include "tests/fakes/ListenerCountingValue.h"
#include "tests/fakes/ScopedCommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace qv::orvela::core;
using namespace qv::orvela::testing;

namespace
{

// What the render queue shows: the test sets the running and waiting jobs and announces them.
class FakeRenderQueueReadout : public IRenderQueueReadout
{
public:
    std::optional<RenderQueueItem> getRunning() const override { return running; }
    std::vector<RenderQueueItem> getPending() const override { return pending; }
    void addListener(Listener* listener) override
    {
        // Null is ignored, and since the listeners form a set, adding the same one twice still
        // gives one call per announcement.
        if (listener != nullptr)
            listeners.insert(listener);
    }
    void removeListener(Listener* listener) override { listeners.erase(listener); }

    void announce()
    {
        // Loops over a copy, so a listener may add or remove listeners from inside queueChanged()
        // without breaking the iteration. One removed during the loop is still called if its turn
        // has not come yet.
        for (auto* listener : std::set<Listener*>(listeners))
            listener->queueChanged();
    }

    // Changing this or the pending list tells nobody; listeners hear of it at the next announce().
    std::optional<RenderQueueItem> running;
    std::vector<RenderQueueItem> pending;
    std::set<Listener*> listeners;
};

struct QueueLabels
{
    FakeLabel* running = nullptr;
    FakeLabel* queue = nullptr;
};

// Fills labels with raw pointers before ownership moves into the factory call. They may be used
// only as long as the returned presenter lives.
std::unique_ptr<IPresenter> makeQueuePresenter(FakeRenderQueueReadout& readout, QueueLabels& labels)
{
    auto running = std::make_unique<FakeLabel>();
    auto queue = std::make_unique<FakeLabel>();
    labels = {running.get(), queue.get()};
    return Factory().createRenderQueuePresenter(std::move(running), std::move(queue), readout);
}

} // namespace

TEST(RenderProgressPresenter, BarFollowsTheRunningProgress)
{
    ListenerCountingValue<float> progress(0.25f);
    auto bar = std::make_unique<FakeProgressBar>();
    FakeProgressBar& shown = *bar;
    auto presenter = Factory().createRenderProgressPresenter(std::move(bar), progress);
    EXPECT_FLOAT_EQ(shown.getProgress(), 0.25f);

    progress.set(0.75f);
    progress.set(0.0f); // the render finished: nothing runs
    // One call for the starting value and one for each set(): the bar is filled at creation,
    // without waiting for a first change.
    EXPECT_EQ(shown.getCalls(), (std::vector<float>{0.25f, 0.75f, 0.0f}));

    presenter.reset();
    EXPECT_EQ(progress.getListenerCount(), 0u);
}

TEST(PercentLabelPresenter, RoundsHalfAwayFromZeroAndClamps)
{
    struct Case
    {
        float progress;
        const char* text;
    };
    // 0.125 is exact in binary, so it really tests the half: 12.5 becomes 13, where rounding to
    // even would give 12. 0.996 is 99.6 and rounds up to 100, while 1.7 and -0.3 are held to the
    // ends. NaN needs its own handling, because it compares false with both limits and would slip
    // through a plain clamp.
    const Case cases[] = {
        {0.0f, "0%"},    {0.5f, "50%"},  {0.996f, "100%"}, {0.004f, "0%"},
        {0.125f, "13%"}, {1.7f, "100%"}, {-0.3f, "0%"},    {std::numeric_limits<float>::quiet_NaN(), "0%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentLabelPresenter::formatPercent(c.progress), c.text) << c.progress;
}

TEST(PercentLabelPresenter, LabelFollowsTheRunningProgress)
{
    ListenerCountingValue<float> progress(0.0f);
    FakeRenderQueueReadout readout;
    // A job has to be running before the presenter is made, because the same progress of 0 gives
    // an empty text when the queue is idle.
    readout.running = RenderQueueItem{60, "rain.wav"};
    auto label = std::make_unique<FakeLabel>();
    FakeLabel& shown = *label;
    auto presenter = Factory().createPercentLabelPresenter(std::move(label), progress, readout);
    EXPECT_EQ(shown.getText(), "0%") << "a render that has just begun";

    progress.set(0.42f);
    EXPECT_EQ(shown.getText(), "42%");

    presenter.reset();
    EXPECT_EQ(progress.getListenerCount(), 0u);
    // The label depends on two sources, progress and queue, so both must be let go.
    EXPECT_TRUE(readout.listeners.empty());
}

// An idle queue reading "0%" beside an empty bar looks like a render that never gets going.
TEST(PercentLabelPresenter, ShowsNoPercentageWhileNothingRenders)
{
    ListenerCountingValue<float> progress(0.0f);
    FakeRenderQueueReadout readout;
    auto label = std::make_unique<FakeLabel>();
    FakeLabel& shown = *label;
    const auto presenter = Factory().createPercentLabelPresenter(std::move(label), progress, readout);
    // Progress is 0 here just as in the test above; the absence of a running job is what turns
    // "0%" into an empty text.
    EXPECT_EQ(shown.getText(), "");

    readout.running = RenderQueueItem{60, "rain.wav"};
    readout.announce();
    progress.set(0.25f);
    EXPECT_EQ(shown.getText(), "25%");

    // The job ends before progress goes back to 0, so the late progress change must not bring "0%"
    // back.
    readout.running.reset();
    readout.announce();
    progress.set(0.0f);
    EXPECT_EQ(shown.getText(), "");
}

TEST(PercentLabelPresenter, TextIsTheSameUnderACommaLocale)
{
    // Stays in scope for the whole test, so the formatting below runs under the comma locale.
    ScopedCommaDecimalLocale commaLocale;
    if (!commaLocale.isActive())
        GTEST_SKIP() << "no comma-decimal locale can be made on this machine";
    EXPECT_EQ(PercentLabelPresenter::formatPercent(0.5f), "50%");
}

TEST(RenderQueuePresenter, IdleQueueSaysSoPlainly)
{
    FakeRenderQueueReadout readout;
    QueueLabels labels;
    const auto presenter = makeQueuePresenter(readout, labels);

    // The count shows that the idle text was written once at creation, with no announcement
    // needed.
    ASSERT_EQ(labels.running->getTexts().size(), 1u);
    EXPECT_EQ(labels.running->getText(), "Idle \u2014 nothing to render");
    ASSERT_EQ(labels.queue->getTexts().size(), 1u);
    EXPECT_EQ(labels.queue->getText(), "");
}

TEST(RenderQueuePresenter, NamesTheRunningRenderAndTheKeysInLine)
{
    struct Case
    {
        // Empty means that no job runs, which is a different case from a running job with an empty
        // file name.
        std::optional<RenderQueueItem> running;
        std::vector<RenderQueueItem> pending;
        const char* runningText;
        const char* queueText;
    };
    // Key names come from the note number: the octave is note / 12 - 1 and the remainder picks the
    // name. So 60 is C4, 69 is 5 * 12 + 9 and gives A4, 61 is C#4, and 0 gives C-1. An empty file
    // name drops its separator dot too. The idle text needs both an empty queue and no running
    // job, so the last case leaves the running line blank.
    const Case cases[] = {
        // The queue line lists and counts only what waits behind the running render.
        {RenderQueueItem{60, "rain.wav"}, {}, "C4 \u00B7 rain.wav \u2014 binaural + reflections", ""},
        {RenderQueueItem{69, ""},
         {{60, "a.wav"}, {62, "b.wav"}},
         "A4 \u2014 binaural + reflections",
         "queue C4\u203AD4 (2 waiting)"},
        {RenderQueueItem{72, "c5.wav"},
         {{60, ""}, {61, ""}, {62, ""}, {63, ""}, {64, ""}, {65, ""}},
         "C5 \u00B7 c5.wav \u2014 binaural + reflections",
         "queue C4\u203AC#4\u203AD4\u203AD#4\u203AE4\u203AF4 (6 waiting)"},
        {std::nullopt, {}, "Idle \u2014 nothing to render", ""},
        // Between two jobs nothing runs for a tick while others still wait.
        {std::nullopt, {{0, "x.wav"}}, "", "queue C-1 (1 waiting)"},
    };
    for (const Case& c : cases)
    {
        FakeRenderQueueReadout readout;
        QueueLabels labels;
        // Made while the readout is still idle, so the expected texts can only arrive through
        // announce() and not from creation.
        const auto presenter = makeQueuePresenter(readout, labels);
        readout.running = c.running;
        readout.pending = c.pending;
        readout.announce();
        EXPECT_EQ(labels.running->getText(), c.runningText);
        EXPECT_EQ(labels.queue->getText(), c.queueText);
    }
}

TEST(RenderQueuePresenter, LetsGoOfTheReadoutWhenDestroyed)
{
    FakeRenderQueueReadout readout;
    QueueLabels labels;
    auto presenter = makeQueuePresenter(readout, labels);
    // Confirms that the presenter was registered, without which the empty set after the reset
    // would prove nothing.
    EXPECT_EQ(readout.listeners.size(), 1u);
    presenter.reset();
    EXPECT_TRUE(readout.listeners.empty());
}

TEST(ToggleButtonPresenter, ClickFlipsTheValueAndTheButtonFollowsIt)
{
    Gesture gesture("g", 60);
    IValue<bool>& thirdOrder = *gesture.getRenderOptions().thirdOrder;
    IValue<bool>& fourthOrder = *gesture.getRenderOptions().fourthOrder;
    // The checks below rely on starting from false, so the test stops here if the default differs.
    ASSERT_FALSE(thirdOrder.get());
    auto button = std::make_unique<FakeButton>();
    FakeButton& shown = *button;
    const auto presenter = Factory().createToggleButtonPresenter(std::move(button), thirdOrder);
    EXPECT_FALSE(shown.isToggled());

    shown.click();
    EXPECT_TRUE(thirdOrder.get());
    // The button shows the new state through the value: the click changes the value, and the
    // value's change sets the button.
    EXPECT_TRUE(shown.isToggled());
    EXPECT_FALSE(fourthOrder.get()); // the inspector has no control for it

    thirdOrder.set(false); // changed elsewhere, e.g. a room loaded
    EXPECT_FALSE(shown.isToggled());

    // Two clicks after an outside change end where they began, so each click flips the current
    // value and not a state remembered from earlier clicks.
    shown.click();
    shown.click();
    EXPECT_FALSE(thirdOrder.get());
}

TEST(ToggleButtonPresenter, LetsGoOfButtonAndValueWhenDestroyed)
{
    ListenerCountingValue<bool> value(true);
    auto button = std::make_unique<FakeButton>();
    FakeButton& shown = *button;
    // Built directly instead of through the factory. The button goes in with it, so after the
    // reset only the value's listener count is read and the button is left alone.
    auto presenter = std::make_unique<ToggleButtonPresenter>(std::move(button), value);
    EXPECT_TRUE(shown.isToggled());
    EXPECT_EQ(value.getListenerCount(), 1u);
    EXPECT_EQ(shown.getListenerCount(), 1u);
    presenter.reset();
    EXPECT_EQ(value.getListenerCount(), 0u);
}

TEST(GestureDopplerKnobPresenter, StoresTheTurnOnceWhenTheKnobIsLetGo)
{
    Value<float> doppler(100.0f);
    struct CountingListener : IValue<float>::Listener
    {
        void valueChanged(float value) override { seen.push_back(value); }
        std::vector<float> seen;
    } changes;
    doppler.addListener(&changes);
    auto knob = std::make_unique<FakeKnob>(0.0f, 0.0f, 100.0f);
    FakeKnob& turned = *knob;
    const auto presenter = Factory().createGestureDopplerKnobPresenter(std::move(knob), doppler);
    EXPECT_FLOAT_EQ(turned.getValue(), 100.0f);

    // Six turns, 90 down to 40. Multiples of ten are exact in float, so the loop does include 40.
    for (float step = 90.0f; step >= 40.0f; step -= 10.0f)
        turned.turn(step);
    EXPECT_TRUE(changes.seen.empty()); // no re-render while the knob moves
    turned.endDrag();
    // Of the six positions only the last is stored, in one write, so a listener that starts costly
    // work hears one change per drag.
    EXPECT_EQ(changes.seen, std::vector<float>{40.0f});

    turned.endDrag(); // letting go again without a turn changes nothing
    EXPECT_EQ(changes.seen.size(), 1u);
    // The listener is declared after the value and so is destroyed before it; taking it off here
    // keeps the value from holding a dead pointer.
    doppler.removeListener(&changes);
}

TEST(GestureDopplerKnobPresenter, DoesNotFollowChangesMadeElsewhere)
{
    Value<float> doppler(65.0f);
    auto knob = std::make_unique<FakeKnob>(0.0f, 0.0f, 100.0f);
    FakeKnob& turned = *knob;
    const auto presenter = Factory().createGestureDopplerKnobPresenter(std::move(knob), doppler);
    doppler.set(30.0f); // changed elsewhere: the knob does not follow
    EXPECT_FLOAT_EQ(turned.getValue(), 65.0f);
    // The knob still stood at 65, yet a finished turn stores its own position and replaces the 30
    // set from elsewhere.
    turned.turnAndRelease(80.0f);
    EXPECT_FLOAT_EQ(doppler.get(), 80.0f);
}
