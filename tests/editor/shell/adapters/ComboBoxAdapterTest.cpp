#include "AdapterTestSupport.h"

#include "editor/shell/adapters/ComboBoxAdapter.h"
#include "uicore/widgets/ComboBox.h"

#include <gtest/gtest.h>

using namespace qv::orvela;
using namespace qv::orvela::testing;

namespace
{
struct RoomSizeBox
{
    RoomSizeBox()
    {
        box.addItem("Booth", 1);
        box.addItem("Studio", 2);
        box.addItem("Custom", 14);
        adapter.addListener(&recorder);
    }
    ~RoomSizeBox() { adapter.removeListener(&recorder); }

    // What the framework does once the user has picked an item and the popup has closed.
    void userPicks(int id)
    {
        box.setSelectedId(id, juce::sendNotificationAsync);
        pumpMessages();
    }

    EventLog log;
    qv::uicore::ComboBox box{"roomSize"};
    ComboBoxAdapter adapter{box};
    ComboBoxRecorder recorder{log};
};
} // namespace

TEST(ComboBoxAdapter, ReportsEachNewChoiceWithItsIdUnchanged)
{
    RoomSizeBox b;
    b.userPicks(14);
    b.userPicks(14); // the item already selected: the framework reports nothing
    b.userPicks(1);
    EXPECT_EQ(b.log, (EventLog{"selected 14", "selected 1"}));
}

TEST(ComboBoxAdapter, NothingSelectedReportsZero)
{
    RoomSizeBox b;
    b.adapter.setSelectedId(2);
    b.userPicks(0);
    EXPECT_EQ(b.log, (EventLog{"selected 0"}));
}

// A box used as a command menu is cleared silently after each command, so picking the same
// command again must reach the presenter again.
TEST(ComboBoxAdapter, SilentResetLetsTheSameChoiceBeReportedAgain)
{
    RoomSizeBox b;
    b.userPicks(2);
    b.adapter.setSelectedId(0);
    b.userPicks(2);
    EXPECT_EQ(b.log, (EventLog{"selected 2", "selected 2"}));
}
