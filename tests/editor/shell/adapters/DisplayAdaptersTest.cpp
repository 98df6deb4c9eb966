// The setter-only adapters: show, enable, the reason for a disabled control, level and progress.
#include "AdapterTestSupport.h"

#include "editor/shell/adapters/ButtonAdapter.h"
#include "editor/shell/adapters/ComponentShowableAdapter.h"
#include "editor/shell/adapters/DisabledReasonAdapter.h"
#include "editor/shell/adapters/EnableableAdapter.h"
#include "editor/shell/adapters/LevelIndicatorAdapter.h"
#include "editor/shell/adapters/ProgressBarAdapter.h"
#include "uicore/GuiTestSupport.h"
#include "uicore/MouseTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace qv::orvela;
using namespace qv::orvela::testing;

TEST(ComponentShowableAdapter, GoesThroughTheComponentsOwnSetVisible)
{
    struct View : juce::Component
    {
        void setVisible(bool shouldBeVisible) override
        {
            calls.push_back(shouldBeVisible);
            juce::Component::setVisible(shouldBeVisible);
        }
        std::vector<bool> calls;
    };
    View view;
    ComponentShowableAdapter adapter(view);
    adapter.setShown(true);
    EXPECT_TRUE(view.isVisible());
    adapter.setShown(false);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(view.calls, (std::vector<bool>{true, false}));
}

// The room editor's Save button: disabled, a click reaches no presenter; enabling restores it.
// Disabling a parent disables what it holds.
TEST(EnableableAdapter, DisabledButtonTakesNoClicksAndChildrenFollowTheirParent)
{
    EventLog log;
    juce::Component panel;
    juce::TextButton save("save");
    panel.addAndMakeVisible(save);
    save.setBounds(0, 0, 40, 20);
    ButtonAdapter clicks(save);
    ButtonRecorder recorder(log);
    clicks.addListener(&recorder);

    struct Case
    {
        juce::Component* target;
        bool enabled;
        bool clickHeard;
    };
    for (const auto& c :
         {Case{&save, false, false}, Case{&save, true, true}, Case{&panel, false, false}, Case{&panel, true, true}})
    {
        log.clear();
        EnableableAdapter(*c.target).setEnabled(c.enabled);
        qv::test::MouseDriver(save).click(20.0f, 10.0f);
        EXPECT_EQ(save.isEnabled(), c.enabled);
        EXPECT_EQ(log.size(), c.clickHeard ? 1u : 0u);
    }
    clicks.removeListener(&recorder);
}

namespace
{
struct LevelCase
{
    float written;
    float shown;
};

const float kDisplayInf = std::numeric_limits<float>::infinity();
const LevelCase levelCases[] = {
    {0.25f, 0.25f},
    {1.5f, 1.0f},
    {-0.2f, 0.0f},
    {kDisplayInf, 1.0f},
    {-kDisplayInf, 0.0f},
    {1.0f, 1.0f},
    {std::numeric_limits<float>::quiet_NaN(), 0.0f},
};

const juce::Colour track(0xFF101010);
const juce::Colour fill(0xFF7EC8FF);
} // namespace

// NaN reads as empty rather than being stored (it would count as a change on every update).
TEST(LevelIndicatorAdapter, PassesTheLevelLimitedToTheMetersRange)
{
    qv::uicore::LevelIndicator meter("masterLeft", true);
    meter.setBounds(0, 0, 10, 100);
    meter.setColour(qv::uicore::LevelIndicator::trackColourId, track);
    meter.setColour(qv::uicore::LevelIndicator::fillColourId, fill);
    LevelIndicatorAdapter adapter(meter);
    for (const auto& c : levelCases)
    {
        SCOPED_TRACE(c.written);
        adapter.setLevel(c.written);
        EXPECT_EQ(meter.getLevel(), c.shown);
        const auto image = qv::test::paintComponent(meter);
        // Well inside the meter, away from its rounded ends: the top a quarter down fills only
        // for a full meter, the bottom a quarter up for any level from a quarter.
        EXPECT_PRED3(qv::test::coloursNear, image.getPixelAt(5, 25), c.shown == 1.0f ? fill : track, 2);
        EXPECT_PRED3(qv::test::coloursNear, image.getPixelAt(5, 90), c.shown >= 0.25f ? fill : track, 2);
    }
}

TEST(ProgressBarAdapter, PassesTheProgressLimitedToTheBarsRange)
{
    qv::uicore::ProgressBar bar("renderProgress");
    bar.setBounds(0, 0, 100, 10);
    bar.setColour(qv::uicore::ProgressBar::trackColourId, track);
    bar.setColour(qv::uicore::ProgressBar::fillColourId, fill);
    ProgressBarAdapter adapter(bar);
    for (const auto& c : levelCases)
    {
        SCOPED_TRACE(c.written);
        adapter.setProgress(c.written);
        EXPECT_EQ(bar.getProgress(), c.shown);
        const auto image = qv::test::paintComponent(bar);
        EXPECT_PRED3(qv::test::coloursNear, image.getPixelAt(75, 5), c.shown == 1.0f ? fill : track, 2);
        EXPECT_PRED3(qv::test::coloursNear, image.getPixelAt(10, 5), c.shown >= 0.25f ? fill : track, 2);
    }
}

// The reason a control is greyed out stands in its tooltip, which the status line reads; with the
// reason gone the control's own tooltip is back.
TEST(DisabledReasonAdapter, ShowsTheReasonInPlaceOfTheWidgetsOwnTooltip)
{
    juce::TextButton button;
    button.setTooltip("Trim the source.");
    DisabledReasonAdapter adapter(button);
    EXPECT_EQ(button.getTooltip(), "Trim the source.") << "nothing changes until a reason is set";
    adapter.setDisabledReason("Unavailable: the sound is missing \xe2\x80\x94 load it again.");
    EXPECT_EQ(button.getTooltip(),
              juce::String::fromUTF8("Unavailable: the sound is missing \xe2\x80\x94 load it again."));
    adapter.setDisabledReason("");
    EXPECT_EQ(button.getTooltip(), "Trim the source.");
}
