#include "AdapterTestSupport.h"

#include "editor/shell/adapters/ButtonAdapter.h"
#include "uicore/MouseTestSupport.h"

#include <gtest/gtest.h>

using namespace qv::orvela;
using namespace qv::orvela::testing;

namespace
{
// A shown button of 40 x 20, so that synthetic presses land on it as real ones would.
template <typename ButtonType>
struct PlacedButton
{
    PlacedButton()
    {
        button.setBounds(0, 0, 40, 20);
        button.setVisible(true);
        adapter.addListener(&recorder);
    }
    ~PlacedButton() { adapter.removeListener(&recorder); }

    void click() { qv::test::MouseDriver(button).click(20.0f, 10.0f); }

    EventLog log;
    ButtonType button{"button"};
    ButtonAdapter adapter{button};
    ButtonRecorder recorder{log};
};
} // namespace

TEST(ButtonAdapter, EveryClickIsReportedOnce)
{
    PlacedButton<juce::TextButton> b;
    b.click();
    b.click();
    EXPECT_EQ(b.log, (EventLog{"clicked", "clicked"}));

    // The framework's own programmatic click arrives through its message queue, the same way.
    b.button.triggerClick();
    pumpMessages();
    EXPECT_EQ(b.log.size(), 3u);
}

TEST(ButtonAdapter, DisabledButtonReportsNoClickUntilEnabledAgain)
{
    PlacedButton<juce::TextButton> b;
    b.adapter.setEnabled(false);
    b.click();
    b.button.triggerClick();
    pumpMessages();
    EXPECT_TRUE(b.log.empty());

    b.adapter.setEnabled(true);
    b.click();
    EXPECT_EQ(b.log, (EventLog{"clicked"}));
}

// The render panel's reflection toggles: the model owns the tick, so a click only reports and the
// tick moves when the presenter answers with setToggled.
TEST(ButtonAdapter, PresenterDrivenToggleKeepsItsStateUntilSetToggled)
{
    PlacedButton<juce::ToggleButton> b;
    b.button.setClickingTogglesState(false);

    b.click();
    EXPECT_EQ(b.log, (EventLog{"clicked"}));
    EXPECT_FALSE(b.button.getToggleState());

    b.adapter.setToggled(true);
    EXPECT_TRUE(b.button.getToggleState());
    b.click();
    EXPECT_TRUE(b.button.getToggleState());
    EXPECT_EQ(b.log.size(), 2u) << "setToggled adds no report of its own";
}
