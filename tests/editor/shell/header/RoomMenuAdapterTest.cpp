// The room menu on a plain button and combo box: its entries and ids, which picks it reports.
#include "tests/editor/shell/header/RoomMenuTestSupport.h"

#include "editor/shell/header/RoomMenuAdapter.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using namespace qv::orvela;
using qv::orvela::test::MenuEntry;
using qv::orvela::test::pump;
using qv::orvela::test::readMenu;

using Rooms = std::vector<core::RoomListEntry>;

// Two rooms share the name "Hall" and differ only in id, so a lookup by name could not tell them
// apart. Menu ids follow the position in this list: Alpha is 100, the Halls are 101 and 102.
const Rooms threeRooms{{"id-alpha", "Alpha"}, {"id-hall-1", "Hall"}, {"id-hall-2", "Hall"}};

/** Records what the menu reports; optionally refills the menu when it opens, as the room-list
    presenter does. */
class RecordingMenuListener : public core::IRoomMenu::Listener
{
public:
    void menuOpening() override
    {
        // The popup state is sampled before the refill, at the moment the announcement arrives.
        // Without a box it stays false, so the flag only means something in a test that sets one.
        popupWasActiveWhenOpening = box != nullptr && box->isPopupActive();
        ++openings;
        if (menu != nullptr)
            menu->setRooms(roomsOnOpening);
    }
    void roomChosen(const core::RoomListEntry& entry) override { chosen.push_back(entry); }

    int openings = 0;
    bool popupWasActiveWhenOpening = false;
    Rooms chosen;
    // Neither pointer is owned. With `menu` left null the listener only records; once set, each
    // opening puts `roomsOnOpening` into the menu.
    core::IRoomMenu* menu = nullptr;
    juce::ComboBox* box = nullptr;
    Rooms roomsOnOpening;
};

/** Counts the popups it is asked to show. Whether one stays up is the framework's matter: a popup
    closes at once in a process none of whose windows has the keyboard focus, which a loaded
    machine's slow message loop lets happen before the test looks. */
struct CountingComboBox : juce::ComboBox
{
    void showPopup() override
    {
        // Counted before forwarding, so the request is on record even if the popup closes again at
        // once.
        ++popupsShown;
        juce::ComboBox::showPopup();
    }

    int popupsShown = 0;
};

class RoomMenuAdapterTest : public ::testing::Test
{
protected:
    // The body runs before any member is destroyed, so an open popup is dismissed and the messages
    // still queued are handled while the box, button, listener and adapter all exist.
    ~RoomMenuAdapterTest() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        pump();
    }

    /** What the framework does when the user picks an item of the popup. */
    void pick(int id)
    {
        // The combo box sends its change notification asynchronously by default, so nothing is
        // reported until the message loop has been pumped. Selecting the id that is already
        // selected counts as no change.
        box.setSelectedId(id);
        pump();
    }

    juce::TextButton button;
    CountingComboBox box;
    RecordingMenuListener listener;
    // Declared last because it is built from the button and the box: it is constructed after them
    // and destroyed before them and the listener.
    RoomMenuAdapter adapter{button, box};
};

struct EntriesCase
{
    const char* name;
    Rooms rooms;
    // Expected content of the "Open Room" submenu; its ids count up from 100 in the order of
    // `rooms`.
    std::vector<MenuEntry> openRoomItems;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the raw bytes of the struct.
void PrintTo(const EntriesCase& c, std::ostream* os)
{
    *os << c.name;
}

class RoomMenuEntries : public RoomMenuAdapterTest, public ::testing::WithParamInterface<EntriesCase>
{
};

TEST_P(RoomMenuEntries, FixedCommandsAroundTheStoredRoomsInListOrder)
{
    adapter.setRooms(GetParam().rooms);

    const auto& rooms = GetParam().openRoomItems;
    // "Open Room" carries id 0 because it only holds the submenu, and it is enabled only when that
    // submenu has items. The commands around it keep their ids whatever the list contains.
    const std::vector<MenuEntry> expected{
        {"New Room", 1, true, {}},
        {"Open Room", 0, !rooms.empty(), rooms},
        {"Edit Room", 3, true, {}},
        {"Delete Room", 4, true, {}},
    };
    EXPECT_EQ(readMenu(*box.getRootMenu()), expected);
    // Filling the menu must leave nothing selected; 0 is the combo box's id for no selection.
    EXPECT_EQ(box.getSelectedId(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    RoomMenuAdapter, RoomMenuEntries,
    ::testing::Values(EntriesCase{"NoStoredRoomGreysOutOpenRoom", {}, {}},
                      EntriesCase{"OneRoom", {{"id-a", "My First Room"}}, {{"My First Room", 100, true, {}}}},
                      EntriesCase{"EqualNamesStaySeparateItems",
                                  threeRooms,
                                  {{"Alpha", 100, true, {}}, {"Hall", 101, true, {}}, {"Hall", 102, true, {}}}},
                      EntriesCase{"Utf8Names",
                                  {{"id-u", "Sch\xc3\xb6ne Halle \xe2\x80\x93 gro\xc3\x9f"}},
                                  {{"Sch\xc3\xb6ne Halle \xe2\x80\x93 gro\xc3\x9f", 100, true, {}}}},
                      // A room that can't be opened stays, marked and still enabled: picking it tells why.
                      EntriesCase{"RoomThatCannotBeOpenedIsMarked",
                                  {{"id-a", "Alpha"}, {"id-b", "id-b", "damaged"}},
                                  {{"Alpha", 100, true, {}}, {"id-b (can't be opened)", 101, true, {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomMenuAdapterTest, SetRoomsReplacesTheWholeMenuAndNeverNotifies)
{
    adapter.addListener(&listener);
    adapter.setRooms(threeRooms);
    adapter.setRooms({{"id-b", "Beta"}});
    // Change notifications are asynchronous, so the queue is drained first; otherwise the checks
    // for silence below could pass merely because a message was still waiting. Beta then has id
    // 100, which Alpha held before: an id belongs to a position in the current list, not to a
    // room.
    pump();

    const std::vector<MenuEntry> expected{
        {"New Room", 1, true, {}},
        {"Open Room", 0, true, {{"Beta", 100, true, {}}}},
        {"Edit Room", 3, true, {}},
        {"Delete Room", 4, true, {}},
    };
    EXPECT_EQ(readMenu(*box.getRootMenu()), expected);
    EXPECT_EQ(listener.openings, 0);
    EXPECT_TRUE(listener.chosen.empty());
}

TEST_F(RoomMenuAdapterTest, ButtonClickAnnouncesTheMenuThenPopsUpWhatTheListenerFilledIn)
{
    listener.menu = &adapter;
    listener.box = &box;
    listener.roomsOnOpening = {{"id-new", "Stored Meanwhile"}};
    adapter.addListener(&listener);

    // `triggerClick` only posts the click, so the announcement, the refill and the popup all
    // happen inside `pump()`.
    button.triggerClick();
    pump();

    EXPECT_EQ(listener.openings, 1);
    EXPECT_FALSE(listener.popupWasActiveWhenOpening) << "the menu opens after the listeners refilled it";
    EXPECT_EQ(box.popupsShown, 1);
    const auto menu = readMenu(*box.getRootMenu());
    // Stops the test here if the size is wrong, since the next line indexes the second entry.
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[1].subMenu, (std::vector<MenuEntry>{{"Stored Meanwhile", 100, true, {}}}));
}

struct PickCase
{
    const char* name;
    int id;
    // Empty when the pick must not reach the listener as a chosen room.
    std::optional<std::string> chosenRoomId;
};

void PrintTo(const PickCase& c, std::ostream* os)
{
    *os << c.name;
}

class RoomMenuPicks : public RoomMenuAdapterTest, public ::testing::WithParamInterface<PickCase>
{
};

// Three rooms occupy ids 100 to 102. Picking 102 means offset 2 and must yield "id-hall-2", while
// 105 means offset 5, past the end of the list, and must yield nothing, just like the fixed
// commands 1, 3 and 4.
TEST_P(RoomMenuPicks, OnlyRoomsOfTheLastListAreReported)
{
    adapter.setRooms(threeRooms);
    box.addItem("Stray", 105); // an id beyond the list, as a pick from an outdated menu would carry
    adapter.addListener(&listener);

    pick(GetParam().id);

    if (GetParam().chosenRoomId)
    {
        ASSERT_EQ(listener.chosen.size(), 1u);
        EXPECT_EQ(listener.chosen[0].roomId, *GetParam().chosenRoomId);
    }
    else
    {
        EXPECT_TRUE(listener.chosen.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(RoomMenuAdapter, RoomMenuPicks,
                         ::testing::Values(PickCase{"NewRoom", 1, std::nullopt}, PickCase{"EditRoom", 3, std::nullopt},
                                           PickCase{"DeleteRoom", 4, std::nullopt},
                                           PickCase{"FirstRoom", 100, "id-alpha"},
                                           PickCase{"SecondOfTwoEqualNames", 102, "id-hall-2"},
                                           PickCase{"BeyondTheList", 105, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomMenuAdapterTest, ListenersAreHeldOnceAndNoneIsCalledAfterTheAdapterIsGone)
{
    adapter.setRooms(threeRooms);
    adapter.addListener(&listener);
    adapter.addListener(&listener);
    // The pick that follows also shows that a null listener is tolerated, as notifying a stored
    // null would fail there.
    adapter.addListener(nullptr);
    pick(100);
    EXPECT_EQ(listener.chosen.size(), 1u) << "a listener added twice hears a pick once";

    adapter.removeListener(&listener);
    // Clears the selection silently, so the next pick is a real change and the reset itself
    // reports nothing.
    box.setSelectedId(0, juce::dontSendNotification);
    pick(101);
    EXPECT_EQ(listener.chosen.size(), 1u) << "one removal unregisters it";

    // Shares the button and box with the fixture's adapter, which has no listener by now. Anything
    // the listener heard from here on would have to come from this second adapter.
    auto second = std::make_unique<RoomMenuAdapter>(button, box);
    second->setRooms(threeRooms);
    second->addListener(&listener);
    // Destroyed with the listener still registered, so the pick and click below would expose a
    // callback left behind on the box or button.
    second.reset();
    box.setSelectedId(0, juce::dontSendNotification);
    pick(102);
    button.triggerClick();
    pump();
    // Still the single pick of id 100 from the start of the test.
    EXPECT_EQ(listener.chosen.size(), 1u);
    EXPECT_EQ(listener.openings, 0);
}

} // namespace
