// The header bar: its layout, the view buttons, the status line and the room menu it wires up,
// built over a real room model and the real room files in a private home folder.
#include "tests/editor/shell/header/RoomMenuTestSupport.h"

#include "core/model/RoomModel.h"
#include "core/rooms/loading/IRoomCatalog.h"
#include "core/rooms/writing/IRoomCreator.h"
#include "core/units/ProgramConstants.h"
#include "core/values/IValue.h"
#include "editor/shell/adapters/ComboBoxAdapter.h"
#include "editor/shell/header/HeaderComponent.h"
#include "editor/shell/header/RoomMenuAdapter.h"
#include "logic/factory/Factory.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/JsonSerializerAdapter.h"
#include "tests/fakes/FakeNotice.h"
#include "tests/fakes/FakeTooltipSource.h"
#include "tests/platform/TemporaryHome.h"
#include "uicore/GuiTestSupport.h"
#include "uicore/MouseTestSupport.h"
#include "uicore/buttons/EditButton.h"
#include "uicore/buttons/EyeButton.h"
#include "uicore/buttons/HelpButton.h"
#include "uicore/buttons/RoomButton.h"
#include "uicore/theme/EmbeddedTypeface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace qv::orvela;
namespace uicore = qv::uicore;
using qv::orvela::test::MenuEntry;
using qv::orvela::test::pump;
using qv::orvela::test::readMenu;

// Looks only at the direct children and takes the first of type T, so it suits types the header
// has once. It throws rather than returning null, which ends the test with a message instead of a
// crash at the caller.
template <typename T>
T& childOfType(juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<T*>(child))
            return *typed;
    throw std::runtime_error("the header has no such child");
}

// Finds the label by its component name, not by type alone, so another label in the header would
// not be mistaken for it. Renaming the component breaks every status test.
juce::Label& statusLabelOf(juce::Component& header)
{
    for (auto* child : header.getChildren())
        if (child->getName() == "headerStatus")
            if (auto* label = dynamic_cast<juce::Label*>(child))
                return *label;
    throw std::runtime_error("the header has no status label");
}

// A function of exactly two arguments, as EXPECT_PRED2 needs; the tolerance is the one coloursNear
// applies.
bool nearColour(juce::Colour a, juce::Colour b)
{
    return qv::test::coloursNear(a, b);
}

// Clicks the middle through the mouse driver, so the press takes the path of a user's click. The
// button needs its bounds first: one of 24 x 24 is clicked at 12, 12, one without a size at 0, 0.
void pressButton(juce::Button& button)
{
    qv::test::MouseDriver(button).click(static_cast<float>(button.getWidth()) / 2.0f,
                                        static_cast<float>(button.getHeight()) / 2.0f);
}

/** A stand-in for the desktop's xdg-open, first on PATH while it lives, that appends every page
    it is asked to open to a file. */
class RecordingXdgOpen
{
public:
    // Writes a small shell script named xdg-open into a folder of its own and puts that folder in
    // front of PATH. A program started by name from this process then finds the script before any
    // real opener.
    explicit RecordingXdgOpen(const juce::File& folder) : record(folder.getChildFile("opened-pages.txt"))
    {
        const auto bin = folder.getChildFile("fake-bin");
        bin.createDirectory();
        const auto script = bin.getChildFile("xdg-open");
        // The script appends its first argument as one line, so repeated calls add up in the
        // record. The line ending is given explicitly because the interpreter line must end in a
        // plain newline.
        script.replaceWithText("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record.getFullPathName() + "'\n", false, false,
                               "\n");
        // A search along PATH passes over files that are not executable, so without this the
        // script would not be found.
        script.setExecutePermission(true);
        // savedPath stays empty when PATH is not set at all, which the destructor has to tell
        // apart from an empty PATH. In that case the usual system folders are put behind the fake
        // one.
        if (const char* path = std::getenv("PATH"))
            savedPath = path;
        ::setenv("PATH", (bin.getFullPathName().toStdString() + ":" + savedPath.value_or("/usr/bin:/bin")).c_str(), 1);
    }

    // PATH belongs to the whole process, so it is put back for the tests that run later, or
    // removed again if it was not set before.
    ~RecordingXdgOpen()
    {
        if (savedPath)
            ::setenv("PATH", savedPath->c_str(), 1);
        else
            ::unsetenv("PATH");
    }

    // A copy would restore PATH a second time when it is destroyed, possibly while the first
    // object is still meant to be in front.
    RecordingXdgOpen(const RecordingXdgOpen&) = delete;
    RecordingXdgOpen& operator=(const RecordingXdgOpen&) = delete;

    /** The pages opened so far, waiting up to five seconds for there to be count of them (the
        opener runs detached). */
    juce::StringArray waitForPages(int count) const
    {
        juce::StringArray pages;
        // 500 rounds of 10 ms make the five seconds. When they run out, the pages found so far are
        // returned, so callers check the size before they index.
        for (int attempt = 0; attempt < 500; ++attempt)
        {
            // Until the script has run there is no file, which reads as an empty text. Empty lines
            // are dropped so that this counts as no page rather than one.
            pages = juce::StringArray::fromLines(record.loadFileAsString().trimEnd());
            pages.removeEmptyStrings();
            if (pages.size() >= count)
                break;
            juce::Thread::sleep(10);
        }
        return pages;
    }

private:
    juce::File record;
    std::optional<std::string> savedPath;
};

// Member order matters here. The private home comes before everything that may touch the disk, and
// the models and values come before the header, which is handed references to them. The header is
// declared last, so it is built when all of them are ready and destroyed before any of them.
class HeaderComponentTest : public ::testing::Test
{
protected:
    // The header was already built by its member initialiser; only its size and visibility are
    // left to set.
    HeaderComponentTest()
    {
        header->setBounds(0, 0, 960, 30);
        header->setVisible(true);
    }

    // An open popup would outlive the test, so it is dismissed and the messages this causes are
    // delivered while the header and the models still exist.
    ~HeaderComponentTest() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        pump();
    }

    // Keeps plain pointers to the three fakes before their ownership moves into the header, so
    // tests can drive and read them afterwards. Each call points them at the newest header's
    // fakes; after a second call the earlier ones can no longer be reached through the fixture.
    std::unique_ptr<HeaderComponent> makeHeader()
    {
        auto tooltipSource = std::make_unique<qv::orvela::testing::FakeTooltipSource>();
        auto roomNotice = std::make_unique<qv::orvela::testing::FakeNotice>();
        auto helpNotice = std::make_unique<qv::orvela::testing::FakeNotice>();
        tooltips = tooltipSource.get();
        notice = roomNotice.get();
        manualNotice = helpNotice.get();
        return std::make_unique<HeaderComponent>(std::move(tooltipSource), room, *viewMode, *roomInUse,
                                                 *roomSaveFailing, std::move(roomNotice), std::move(helpNotice));
    }

    /** Stores a room on disk without opening it here, as another instance would; its id. */
    std::string storeRoomElsewhere(const std::string& name)
    {
        // The creator is given a model of its own, so the new room becomes the open one there and
        // the fixture's room keeps its id and name. An empty id comes back if the model has none
        // afterwards.
        core::RoomModel elsewhere(std::make_unique<JsonSerializerAdapter>());
        factory.createRoomCreator(std::make_unique<AppDataDirectoryAdapter>(), elsewhere)->createRoom(name);
        return elsewhere.getRoomId().get().value_or("");
    }

    /** Creates a room on disk and makes it the open room of this instance; its id. */
    std::string openNewRoom(const std::string& name)
    {
        // Works like storeRoomElsewhere but hands the fixture's own model to the creator, which is
        // what makes the new room the open one for the header.
        factory.createRoomCreator(std::make_unique<AppDataDirectoryAdapter>(), room)->createRoom(name);
        return room.getRoomId().get().value_or("");
    }

    // Builds a new catalog on every call and asks it for the rooms, so the names come from storage
    // and not from the room model. Tests use it to tell what was saved from what was only edited.
    std::vector<std::string> storedRoomNames()
    {
        std::vector<std::string> names;
        auto catalog = factory.createRoomCatalog(std::make_unique<AppDataDirectoryAdapter>(),
                                                 std::make_unique<JsonSerializerAdapter>());
        for (const auto& entry : catalog->listRooms())
            names.push_back(entry.name);
        return names;
    }

    /** Clicks the Room button, checks the menu popped up and closes it again. */
    std::vector<MenuEntry> openAndCloseRoomMenu()
    {
        pressButton(childOfType<uicore::RoomButton>(*header));
        EXPECT_TRUE(header->roomComboBox.isPopupActive());
        // The entries are read into a list of their own while the menu is up, so they can still be
        // compared after it is dismissed.
        auto menu = readMenu(*header->roomComboBox.getRootMenu());
        juce::PopupMenu::dismissAllActiveMenus();
        pump();
        return menu;
    }

    /** What the framework does when the user picks an item of the popup. */
    void pick(int id)
    {
        // Called without a notification type, the combo box tells its listeners asynchronously, so
        // the selection has its effect only once the messages are pumped.
        header->roomComboBox.setSelectedId(id);
        pump();
    }

    qv::orvela::test::TemporaryHome home;
    core::Factory factory;
    core::RoomModel room{std::make_unique<JsonSerializerAdapter>()};
    std::unique_ptr<core::IValue<core::ViewMode>> viewMode = factory.createViewModeValue(core::ViewMode::Edit);
    std::unique_ptr<core::IValue<bool>> roomInUse = factory.createBoolValue(false);
    std::unique_ptr<core::IValue<bool>> roomSaveFailing = factory.createBoolValue(false);
    // These pointers own nothing. They must be declared before the header: makeHeader fills them
    // while the header member is being initialised, and declared after it their nullptr
    // initialisers would wipe them again.
    qv::orvela::testing::FakeTooltipSource* tooltips = nullptr;
    qv::orvela::testing::FakeNotice* notice = nullptr;
    qv::orvela::testing::FakeNotice* manualNotice = nullptr;
    std::unique_ptr<HeaderComponent> header = makeHeader();
};

// ---------------------------------------------------------------------------------------------
// Layout

struct HeaderLayoutCase
{
    int width;
    int height;
    // Expected bounds in the header's own coordinates, listed from left to right, though the right
    // side is the one laid out first.
    juce::Rectangle<int> edit, observe, status, room, help;
};

// GoogleTest finds this by argument type and prints the size for a failing case instead of the
// bytes of the struct.
void PrintTo(const HeaderLayoutCase& c, std::ostream* os)
{
    *os << c.width << " x " << c.height;
}

class HeaderLayout : public HeaderComponentTest, public ::testing::WithParamInterface<HeaderLayoutCase>
{
};

// Only the size is changed on a header that already exists, so the expected bounds must come from
// its reaction to being resized.
TEST_P(HeaderLayout, RightSideFirstThenLeftStatusLineTakesTheRest)
{
    const auto& c = GetParam();
    header->setBounds(0, 0, c.width, c.height);

    EXPECT_EQ(childOfType<uicore::EditButton>(*header).getBounds(), c.edit);
    EXPECT_EQ(childOfType<uicore::EyeButton>(*header).getBounds(), c.observe);
    EXPECT_EQ(statusLabelOf(*header).getBounds(), c.status);
    EXPECT_EQ(childOfType<uicore::RoomButton>(*header).getBounds(), c.room);
    // The hidden combo box lies exactly under the Room button.
    EXPECT_EQ(header->roomComboBox.getBounds(), c.room);
    EXPECT_EQ(childOfType<uicore::HelpButton>(*header).getBounds(), c.help);
}

using R = juce::Rectangle<int>;
// At 960 x 30 the margins are 12 at the sides and 3 above and below. From the right, Help takes
// 924 to 948, a gap of 7 follows, Room takes 893 to 917, and after a gap of 10 the left part may
// reach 883. From the left, Edit ends at 36, Observe at 67, and the status line gets 77 to 883,
// which is 806. At 130 the left part must end at 53, so Observe, starting at 43, keeps 10 pixels
// and the status line none.
INSTANTIATE_TEST_SUITE_P(
    HeaderComponent, HeaderLayout,
    ::testing::Values(
        // The editor's header.
        HeaderLayoutCase{960, 30, R(12, 3, 24, 24), R(43, 3, 24, 24), R(77, 3, 806, 24), R(893, 3, 24, 24),
                         R(924, 3, 24, 24)},
        // Narrowing shrinks the status line first ...
        HeaderLayoutCase{200, 30, R(12, 3, 24, 24), R(43, 3, 24, 24), R(77, 3, 46, 24), R(133, 3, 24, 24),
                         R(164, 3, 24, 24)},
        // ... then the gap after Observe and Observe itself ...
        HeaderLayoutCase{130, 30, R(12, 3, 24, 24), R(43, 3, 10, 24), R(53, 3, 0, 24), R(63, 3, 24, 24),
                         R(94, 3, 24, 24)},
        // ... then Edit ...
        HeaderLayoutCase{100, 30, R(12, 3, 11, 24), R(23, 3, 0, 24), R(23, 3, 0, 24), R(33, 3, 24, 24),
                         R(64, 3, 24, 24)},
        // ... then the Room button, and the Help button last.
        HeaderLayoutCase{60, 30, R(12, 3, 0, 24), R(12, 3, 0, 24), R(12, 3, 0, 24), R(12, 3, 5, 24), R(24, 3, 24, 24)},
        HeaderLayoutCase{30, 30, R(12, 3, 0, 24), R(12, 3, 0, 24), R(12, 3, 0, 24), R(12, 3, 0, 24), R(12, 3, 6, 24)},
        HeaderLayoutCase{10, 30, R(12, 3, 0, 24), R(12, 3, 0, 24), R(12, 3, 0, 24), R(12, 3, 0, 24), R(12, 3, 0, 24)},
        // Taller: square buttons follow the height.
        HeaderLayoutCase{960, 50, R(12, 3, 44, 44), R(63, 3, 44, 44), R(117, 3, 726, 44), R(853, 3, 44, 44),
                         R(904, 3, 44, 44)},
        // Lower than 6 pixels: every widget has height 0, the gaps stay.
        HeaderLayoutCase{960, 4, R(12, 3, 0, 0), R(19, 3, 0, 0), R(29, 3, 902, 0), R(941, 3, 0, 0), R(948, 3, 0, 0)}));

// The points lie outside every widget at 960 x 30: left of Edit, between Edit and Observe, on both
// sides of the Room button, above the status line and in the lower right corner. If the layout
// changes, they must be chosen anew.
TEST_F(HeaderComponentTest, PaintsTheHeaderStripBetweenItsWidgets)
{
    const auto image = qv::test::paintComponent(*header);
    const juce::Colour strip(0xFF1A2029);
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{5, 15}, {39, 15}, {888, 15}, {920, 15}, {480, 1}, {955, 28}})
        EXPECT_PRED2(nearColour, image.getPixelAt(x, y), strip) << "at " << x << ", " << y;
}

TEST_F(HeaderComponentTest, ButtonsCarryTheirTooltipsForTheStatusLine)
{
    // The Room button shows this tooltip only while a room is open; with none open it gives the
    // reason for the greyed-out commands instead.
    openNewRoom("Beta");
    EXPECT_EQ(childOfType<uicore::EditButton>(*header).getTooltip(),
              "Edit view: build, mix and render the gestures of this room.");
    EXPECT_EQ(childOfType<uicore::EyeButton>(*header).getTooltip(),
              "Observe view: watch the gestures move through the room in 3D.");
    EXPECT_EQ(childOfType<uicore::RoomButton>(*header).getTooltip(), "Room menu: create, open, edit or delete a room.");
    EXPECT_EQ(childOfType<uicore::HelpButton>(*header).getTooltip(),
              "Manual: open the Orvela user manual in your browser. - Orvela 1.0.3 (3165)");
}

TEST_F(HeaderComponentTest, ButtonsLeaveTheKeyboardToTheHost)
{
    for (juce::Button* button : std::initializer_list<juce::Button*>{
             &childOfType<uicore::EditButton>(*header), &childOfType<uicore::EyeButton>(*header),
             &childOfType<uicore::RoomButton>(*header), &childOfType<uicore::HelpButton>(*header)})
        EXPECT_FALSE(button->getWantsKeyboardFocus());
}

// The combo box serves only as the owner of the menu. It shares the button's bounds, so if it
// became visible it could take the clicks meant for the button.
TEST_F(HeaderComponentTest, RoomComboBoxStaysHiddenAndItsAreaBelongsToTheRoomButton)
{
    auto& roomButton = childOfType<uicore::RoomButton>(*header);
    EXPECT_FALSE(header->roomComboBox.isVisible());
    EXPECT_EQ(header->roomComboBox.getName(), "");
    // The right and bottom edges of a rectangle lie just outside it, hence the step back by one
    // pixel to reach the last point inside.
    for (const auto& point : {roomButton.getBounds().getCentre(), roomButton.getBounds().getTopLeft(),
                              roomButton.getBounds().getBottomRight() - juce::Point<int>(1, 1)})
        EXPECT_EQ(header->getComponentAt(point), &roomButton) << point.toString();

    openAndCloseRoomMenu();
    EXPECT_FALSE(header->roomComboBox.isVisible()) << "showing its menu does not show the box";
}

TEST_F(HeaderComponentTest, HelpButtonOpensTheManualPageOnEveryClick)
{
    // Lives until the end of the test, so both clicks find the script. It writes its record into
    // the private home, where it goes away with the test's other files.
    const RecordingXdgOpen opener(home.getFolder());
    auto& help = childOfType<uicore::HelpButton>(*header);

    pressButton(help);
    const auto first = opener.waitForPages(1);
    // Stops here if no page arrived in time, because the next line reads the first entry.
    ASSERT_EQ(first.size(), 1);
    const juce::File page(first[0]);
    EXPECT_EQ(page.getFileName(), "index.html");
    EXPECT_EQ(page.getParentDirectory().getFileName(), "Orvela Manual");
    EXPECT_TRUE(page.getParentDirectory().isAChildOf(home.getFolder())) << "written into the private temporary folder";
    EXPECT_TRUE(page.loadFileAsString().containsIgnoreCase("<html"));

    pressButton(help);
    // The record still holds the first page, so the second click is proved by a total of two, and
    // both entries must name the same file.
    const auto both = opener.waitForPages(2);
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[1], first[0]);
    EXPECT_TRUE(manualNotice->getNotices().empty()) << "a browser was asked to show it";
}

// Without a desktop opener the page was written and nothing visible happened.
TEST_F(HeaderComponentTest, HelpWithoutAnOpenerSaysWhereTheManualIs)
{
    // PATH is set to this empty folder alone, so no opener can be found by name, even on a machine
    // that has one installed.
    const auto emptyBin = home.getFolder().getChildFile("no-opener");
    ASSERT_TRUE(emptyBin.createDirectory());
    const std::optional<std::string> savedPath =
        std::getenv("PATH") != nullptr ? std::optional<std::string>(std::getenv("PATH")) : std::nullopt;
    ::setenv("PATH", emptyBin.getFullPathName().toRawUTF8(), 1);

    pressButton(childOfType<uicore::HelpButton>(*header));
    // PATH is restored before the first check: an ASSERT leaves the test at once and would
    // otherwise take the empty PATH into the tests that follow. The notice needs no pumping, it
    // must be there when the click returns.
    if (savedPath)
        ::setenv("PATH", savedPath->c_str(), 1);
    else
        ::unsetenv("PATH");

    ASSERT_EQ(manualNotice->getNotices().size(), 1u);
    const auto& shown = manualNotice->getNotices()[0];
    EXPECT_EQ(shown.title, "MANUAL NOT OPENED");
    // The notice has an explanation on its first line and the full path alone on its second, so
    // the second line can be used as a file name as it stands.
    const auto lines = juce::StringArray::fromLines(juce::String::fromUTF8(shown.message.c_str()));
    ASSERT_EQ(lines.size(), 2);
    const juce::File page(lines[1]);
    EXPECT_EQ(page.getFileName(), "index.html");
    EXPECT_TRUE(page.existsAsFile()) << "the page named is there to open";
    EXPECT_EQ(shown.buttonText, "OK");
}

// ---------------------------------------------------------------------------------------------
// Edit and Observe buttons

enum class Action
{
    ClickEdit,
    ClickObserve,
    SetEditElsewhere,
    SetObserveElsewhere
};

// A start mode, the steps taken one after another, and the mode that must be current after the
// last of them. With no actions, only the state after building is checked.
struct ToggleCase
{
    const char* name;
    core::ViewMode initial;
    std::vector<Action> actions;
    core::ViewMode expected;
};

void PrintTo(const ToggleCase& c, std::ostream* os)
{
    *os << c.name;
}

class ViewModeButtons : public HeaderComponentTest, public ::testing::WithParamInterface<ToggleCase>
{
};

TEST_P(ViewModeButtons, ExactlyTheCurrentModesButtonIsToggled)
{
    // Set before the header is rebuilt, so a case starting in Observe tests the first reading of
    // the mode and not the reaction to a change.
    viewMode->set(GetParam().initial);
    header = makeHeader(); // the presenters read the mode when they are built
    // The fixture's constructor sized the header that has just been replaced. The new one needs
    // its own bounds, or its buttons have no area to click.
    header->setBounds(0, 0, 960, 30);
    header->setVisible(true);
    // Looked up only now, since the buttons of the replaced header are gone.
    auto& edit = childOfType<uicore::EditButton>(*header);
    auto& observe = childOfType<uicore::EyeButton>(*header);

    for (const auto action : GetParam().actions)
    {
        switch (action)
        {
        case Action::ClickEdit:
            pressButton(edit);
            break;
        case Action::ClickObserve:
            pressButton(observe);
            break;
        case Action::SetEditElsewhere:
            // Changes the shared value directly, without a button, as any other part holding that
            // value could; the buttons have to follow it.
            viewMode->set(core::ViewMode::Edit);
            break;
        case Action::SetObserveElsewhere:
            viewMode->set(core::ViewMode::Observe);
            break;
        }
        // Checked after every action, so a moment with both or neither button toggled is caught
        // even if a later action would put it right.
        EXPECT_NE(edit.getToggleState(), observe.getToggleState()) << "exactly one is toggled at any time";
    }

    const bool editShown = GetParam().expected == core::ViewMode::Edit;
    EXPECT_EQ(viewMode->get(), GetParam().expected);
    EXPECT_EQ(edit.getToggleState(), editShown);
    EXPECT_EQ(observe.getToggleState(), !editShown);
}

// FollowsBothWays, for example, starts in Edit, clicks Observe, so that only Observe is toggled,
// and then sets Edit through the value, after which only Edit may be. The last argument turns the
// name field into part of the test name, so names must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    HeaderComponent, ViewModeButtons,
    ::testing::Values(ToggleCase{"BuiltInEdit", core::ViewMode::Edit, {}, core::ViewMode::Edit},
                      ToggleCase{"BuiltInObserve", core::ViewMode::Observe, {}, core::ViewMode::Observe},
                      ToggleCase{"ClickingEditAgainNeverTurnsItOff",
                                 core::ViewMode::Edit,
                                 {Action::ClickEdit, Action::ClickEdit},
                                 core::ViewMode::Edit},
                      ToggleCase{"ClickingObserveAgainNeverTurnsItOff",
                                 core::ViewMode::Observe,
                                 {Action::ClickObserve, Action::ClickObserve},
                                 core::ViewMode::Observe},
                      ToggleCase{"ObserveThenEdit",
                                 core::ViewMode::Edit,
                                 {Action::ClickObserve, Action::ClickEdit},
                                 core::ViewMode::Edit},
                      ToggleCase{"EditFromObserve", core::ViewMode::Observe, {Action::ClickEdit}, core::ViewMode::Edit},
                      ToggleCase{"FollowsAChangeMadeElsewhere",
                                 core::ViewMode::Edit,
                                 {Action::SetObserveElsewhere},
                                 core::ViewMode::Observe},
                      ToggleCase{"FollowsBothWays",
                                 core::ViewMode::Edit,
                                 {Action::ClickObserve, Action::SetEditElsewhere},
                                 core::ViewMode::Edit}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Status line

struct StatusCase
{
    const char* name;
    core::ViewMode mode;
    std::string roomName;
    // The room's size as the model holds it; the line shows each number with one decimal, so 6.0f
    // reads "6.0".
    float width, height, depth;
    // The text under the mouse, empty for none. When there is one, it replaces the whole line.
    std::string tooltip;
    std::string expected;
};

void PrintTo(const StatusCase& c, std::ostream* os)
{
    *os << c.name;
}

class StatusLine : public HeaderComponentTest, public ::testing::WithParamInterface<StatusCase>
{
};

// The label is read straight after the last change without pumping messages, so the line has to be
// updated inside the setters and the hover call.
TEST_P(StatusLine, ReadsTheTooltipElseTheViewAndTheOpenRoom)
{
    const auto& c = GetParam();
    viewMode->set(c.mode);
    room.getName().set(c.roomName);
    room.getWidth().set(c.width);
    room.getHeight().set(c.height);
    room.getDepth().set(c.depth);
    tooltips->hover(c.tooltip);

    EXPECT_EQ(statusLabelOf(*header).getText().toStdString(), c.expected);
}

// An empty room name leaves just the view, "Edit", without the size, although the model has one.
// In the tooltip case a named room is set as well, which shows that the tooltip goes first.
INSTANTIATE_TEST_SUITE_P(
    HeaderComponent, StatusLine,
    ::testing::Values(StatusCase{"FirstRoom", core::ViewMode::Edit, "My First Room", 6.0f, 3.0f, 5.0f, "",
                                 "Edit - Room: My First Room ( W: 6.0 H: 3.0 D: 5.0 )"},
                      StatusCase{"ObserveView", core::ViewMode::Observe, "Hall", 12.0f, 12.0f, 12.0f, "",
                                 "Observe - Room: Hall ( W: 12.0 H: 12.0 D: 12.0 )"},
                      StatusCase{"NoRoomName", core::ViewMode::Edit, "", 6.0f, 3.0f, 5.0f, "", "Edit"},
                      StatusCase{"TooltipUnderTheMouse", core::ViewMode::Edit, "My First Room", 6.0f, 3.0f, 5.0f,
                                 "Room menu: create, open, edit or delete a room.",
                                 "Room menu: create, open, edit or delete a room."}),
    [](const auto& info) { return std::string(info.param.name); });

// A room name far longer than the status line (names may take 1,024 bytes) is cut where the line
// needs it, with an ellipsis: the size after it stays in sight and the line is not squeezed.
// Narrowed, the header cuts the name again; a name that fits shows whole.
TEST_F(HeaderComponentTest, StatusLineCutsALongRoomNameAndKeepsTheRoomsSize)
{
    const std::string ellipsis = "\xe2\x80\xa6";
    // Adds whole pieces only, so a character of several bytes is never split and the result may
    // stay below the limit: the piece of 29 bytes fits 35 times into 1024 and gives 1015, the one
    // of six bytes 170 times and gives 1020.
    const auto repeated = [](const std::string& piece, std::size_t bytes)
    {
        std::string text;
        while (text.size() + piece.size() <= bytes)
            text += piece;
        return text;
    };
    const struct
    {
        const char* what;
        std::string name;
    } cases[] = {
        {"wide letters", std::string(1024, 'W')},
        {"words", repeated("A room with a very long name ", 1024)},
        {"accented letters", repeated("\xc3\xa9", 1024)},
        {"characters of three bytes", repeated("\xe9\x83\xa8\xe5\xb1\x8b", 1024)},
    };
    room.getWidth().set(6.0f);
    room.getHeight().set(3.0f);
    room.getDepth().set(5.0f);
    auto& label = statusLabelOf(*header);
    const std::string size = " ( W: 6.0 H: 3.0 D: 5.0 )";
    // The status line is 806 pixels wide at 960 and 346 at 500, so the same names have to be cut
    // at two different places.
    for (const int width : {960, 500})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(width) + " px");
            header->setSize(width, 30);
            room.getName().set(c.name);
            const std::string shown = label.getText().toStdString();
            // The view and the label in front of the name must survive the cut too; only the name
            // gives way.
            EXPECT_EQ(shown.rfind("Edit - Room: ", 0), 0u) << shown;
            // Guards the subtraction below: the sizes are unsigned, so a shorter text would wrap
            // around to a huge start position and substr would throw.
            ASSERT_GE(shown.size(), size.size());
            EXPECT_EQ(shown.substr(shown.size() - size.size()), size) << shown;
            // The ellipsis must stand directly before the size, which shows that the name was cut
            // at its end and nothing was left between the two.
            EXPECT_NE(shown.find(ellipsis + size), std::string::npos) << shown;
            // A label draws inside its border, so the room for the text is its own area less that
            // border. Text wider than this would be squeezed or shortened by the label itself,
            // behind the header's back.
            const auto textArea = label.getBorderSize().subtractedFrom(label.getLocalBounds());
            EXPECT_LE(label.getFont().getStringWidthFloat(label.getText()), static_cast<float>(textArea.getWidth()))
                << "the line is squeezed or cut by the label";
        }

    // The header is still 500 pixels wide here, so this also shows that the cut is made for each
    // name and does not stick.
    room.getName().set("Hall");
    EXPECT_EQ(label.getText(), "Edit - Room: Hall ( W: 6.0 H: 3.0 D: 5.0 )");
}

TEST_F(HeaderComponentTest, StatusLineIsLeftAlignedInTheTextColour)
{
    auto& label = statusLabelOf(*header);
    EXPECT_EQ(label.getJustificationType(), juce::Justification(juce::Justification::centredLeft));
    EXPECT_EQ(label.findColour(juce::Label::textColourId), juce::Colour(0xFFCCD4DE));
}

// Once the tooltip is gone the line is built anew from the current mode and room, so it must say
// Observe, the mode chosen before the hover, and not the Edit view the header started with.
TEST_F(HeaderComponentTest, StatusLineFollowsTheViewButtonsAndTheMouse)
{
    room.getName().set("My First Room");
    room.getWidth().set(6.0f);
    room.getHeight().set(3.0f);
    room.getDepth().set(5.0f);
    auto& status = statusLabelOf(*header);

    pressButton(childOfType<uicore::EyeButton>(*header));
    EXPECT_EQ(status.getText(), "Observe - Room: My First Room ( W: 6.0 H: 3.0 D: 5.0 )");

    tooltips->hover(childOfType<uicore::EditButton>(*header).getTooltip().toStdString());
    EXPECT_EQ(status.getText(), "Edit view: build, mix and render the gestures of this room.");
    tooltips->hover("");
    EXPECT_EQ(status.getText(), "Observe - Room: My First Room ( W: 6.0 H: 3.0 D: 5.0 )");
}

// ---------------------------------------------------------------------------------------------
// Room menu

TEST_F(HeaderComponentTest, RoomMenuListsTheStoredRoomsAnewOnEveryClick)
{
    // The home is new and empty, so this is the menu of a first start. Open Room has id 0 because
    // it only holds the submenu and is not a command to pick.
    EXPECT_EQ(openAndCloseRoomMenu(), (std::vector<MenuEntry>{{"New Room", 1, true, {}},
                                                              {"Open Room", 0, false, {}},
                                                              {"Edit Room", 3, false, {}},
                                                              {"Delete Room", 4, false, {}}}))
        << "with no stored room, Open Room is greyed out (and with none open, Edit and Delete Room)";

    // One room is opened here and two are only stored on disk, after the menu was already built
    // once. All three must appear, so the list has to be read again on the click.
    openNewRoom("Beta");
    storeRoomElsewhere("Studio B");
    storeRoomElsewhere("Attic");
    EXPECT_EQ(
        openAndCloseRoomMenu(),
        (std::vector<MenuEntry>{
            {"New Room", 1, true, {}},
            {"Open Room", 0, true, {{"Attic", 100, true, {}}, {"Beta", 101, true, {}}, {"Studio B", 102, true, {}}}},
            {"Edit Room", 3, true, {}},
            {"Delete Room", 4, true, {}}}))
        << "rooms stored since the last opening are listed, sorted by name";
    // Opening and dismissing the menu without a pick must leave the combo box with no item
    // selected, which is id 0.
    EXPECT_EQ(header->roomComboBox.getSelectedId(), 0);
}

// With no room open, Edit Room opened the room editor on a blank room whose Save made a new one,
// and Delete Room did nothing. Both are greyed out until a room opens, however often the menu is
// rebuilt, and the Room button's tooltip, which the status line reads out, says why.
TEST_F(HeaderComponentTest, WithNoRoomOpenEditAndDeleteRoomAreGreyedOutAndTheRoomButtonSaysWhy)
{
    // Keeps only Edit Room (3) and Delete Room (4) with their enabled state, so these checks do
    // not depend on the list of stored rooms.
    const auto commandsOf = [](const std::vector<MenuEntry>& menu)
    {
        std::vector<std::pair<std::string, bool>> commands;
        for (const auto& entry : menu)
            if (entry.id == 3 || entry.id == 4)
                commands.emplace_back(entry.text, entry.enabled);
        return commands;
    };
    const std::vector<std::pair<std::string, bool>> greyed{{"Edit Room", false}, {"Delete Room", false}};
    const std::vector<std::pair<std::string, bool>> offered{{"Edit Room", true}, {"Delete Room", true}};
    auto& roomButton = childOfType<uicore::RoomButton>(*header);

    EXPECT_EQ(commandsOf(openAndCloseRoomMenu()), greyed);
    EXPECT_EQ(commandsOf(openAndCloseRoomMenu()), greyed) << "a menu filled again stays greyed out";
    EXPECT_EQ(roomButton.getTooltip().toStdString(), core::kNoRoomOpenMenuReason);

    const auto beta = openNewRoom("Beta");
    EXPECT_EQ(commandsOf(openAndCloseRoomMenu()), offered);
    EXPECT_EQ(roomButton.getTooltip(), "Room menu: create, open, edit or delete a room.");

    // Empties the room id directly, so that no room is open although Beta is still stored; the
    // commands depend on the open room, not on the stored ones.
    room.getRoomId().set(std::nullopt);
    // Reads the menu the combo box already holds, without a click, to show that the change of the
    // id itself greys the items. A click would refill the menu and hide a missing update.
    EXPECT_EQ(commandsOf(readMenu(*header->roomComboBox.getRootMenu())), greyed) << "greyed out at once";
    EXPECT_EQ(commandsOf(openAndCloseRoomMenu()), greyed);
    EXPECT_EQ(roomButton.getTooltip().toStdString(), core::kNoRoomOpenMenuReason);
    // Puts the same id back, and the commands must be offered again, also without a click.
    room.getRoomId().set(beta);
    EXPECT_EQ(commandsOf(readMenu(*header->roomComboBox.getRootMenu())), offered);
}

TEST_F(HeaderComponentTest, PickingARoomSavesTheOpenOneThenOpensItAndPickingItAgainActsAgain)
{
    // Alpha is stored first and sorts before Beta, so its item is the first in the submenu and has
    // id 100.
    const auto alpha = storeRoomElsewhere("Alpha");
    openNewRoom("Beta");
    // Changed in the model only; on disk the room is still called Beta until something saves it.
    room.getName().set("Beta Edited");
    // The rooms get their ids when the menu is filled, so it has to be opened once before an id is
    // picked.
    openAndCloseRoomMenu();

    pick(100);
    EXPECT_EQ(room.getRoomId().get(), alpha);
    EXPECT_EQ(room.getName().get(), "Alpha");
    EXPECT_EQ(storedRoomNames(), (std::vector<std::string>{"Alpha", "Beta Edited"}))
        << "the open room was saved before the switch";
    EXPECT_EQ(header->roomComboBox.getSelectedId(), 0) << "the menu shows no selection after a pick";

    // The same item again, without reopening the menu: saved and reopened again.
    room.getName().set("Alpha Edited");
    // A combo box announces only a change of its selection. Picking 100 twice works because the
    // selection went back to 0 in between; were it left at 100, this pick would go unheard.
    pick(100);
    EXPECT_EQ(storedRoomNames(), (std::vector<std::string>{"Alpha Edited", "Beta Edited"}));
    // Alpha was saved under its new name and then read back, so the edit survives. Reopening
    // without saving first would show "Alpha" again.
    EXPECT_EQ(room.getName().get(), "Alpha Edited");
    EXPECT_EQ(room.getRoomId().get(), alpha);
    EXPECT_EQ(header->roomComboBox.getSelectedId(), 0);
}

// Keeps every id in the order it arrived, duplicates included, so a command that is lost or
// reported twice shows in the list.
class RecordingComboBoxListener : public core::IComboBox::Listener
{
public:
    void selectionChanged(int id) override { ids.push_back(id); }
    std::vector<int> ids;
};

TEST_F(HeaderComponentTest, CommandsReachEveryRoomEditorAdapterEachTimeTheyArePicked)
{
    const auto beta = openNewRoom("Beta");
    // Two adapters on the same header, each with a listener of its own; a pick must reach both and
    // not just the first or the last one made.
    auto first = makeRoomComboBoxAdapter(*header);
    auto second = makeRoomComboBoxAdapter(*header);
    RecordingComboBoxListener firstListener;
    RecordingComboBoxListener secondListener;
    first->addListener(&firstListener);
    second->addListener(&secondListener);
    openAndCloseRoomMenu();

    // Commands 4 and 3 are picked twice running, which is heard twice only if the selection is
    // cleared after each pick. Beta is open, so both are enabled.
    for (const int id : {4, 4, 1, 3, 3})
    {
        pick(id);
        EXPECT_EQ(header->roomComboBox.getSelectedId(), 0) << "after picking " << id;
    }

    const std::vector<int> expected{4, 4, 1, 3, 3};
    EXPECT_EQ(firstListener.ids, expected);
    EXPECT_EQ(secondListener.ids, expected);
    EXPECT_EQ(room.getRoomId().get(), beta) << "commands do not open a room";
    // The listeners were declared after the adapters and are destroyed before them, so they have
    // to be taken off first.
    first->removeListener(&firstListener);
    second->removeListener(&secondListener);
}

TEST_F(HeaderComponentTest, ARoomHeldByAnotherInstanceIsNotWrittenWhenSwitching)
{
    const auto alpha = storeRoomElsewhere("Alpha");
    openNewRoom("Beta");
    room.getName().set("Beta Edited Here");
    // Marks the open room as held by another instance. The edit above must then be dropped on
    // switching: Alpha opens, the stored name stays "Beta", and no notice appears, because leaving
    // out the save is no failure here.
    roomInUse->set(true);
    openAndCloseRoomMenu();

    pick(100);

    EXPECT_EQ(room.getRoomId().get(), alpha);
    EXPECT_EQ(storedRoomNames(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_TRUE(notice->getNotices().empty());
}

TEST_F(HeaderComponentTest, AnOpenRoomThatCannotBeSavedIsToldAndStaysOpen)
{
    storeRoomElsewhere("Alpha");
    const auto beta = openNewRoom("Beta");
    // A folder in place of room.json: no write can replace it.
    const auto roomFile = AppDataDirectoryAdapter::getAppDataRoot().getChildFile(beta).getChildFile("room.json");
    // The file has to go first, since a folder cannot be created under a name that is taken. Both
    // steps are asserted, because with the file still in place the save would succeed and the test
    // would check nothing.
    ASSERT_TRUE(roomFile.deleteFile());
    ASSERT_TRUE(roomFile.createDirectory());
    openAndCloseRoomMenu();

    pick(100);

    // The switch is given up when the save fails, so Beta stays open with its edits instead of
    // being replaced by Alpha. The selection is cleared all the same, so the same room can be
    // picked again.
    EXPECT_EQ(room.getRoomId().get(), beta);
    EXPECT_EQ(notice->getNotices().size(), 1u);
    EXPECT_EQ(header->roomComboBox.getSelectedId(), 0);
}

TEST_F(HeaderComponentTest, RoomMenuPopsUpInTheSelectionBlueWithTheEmbeddedFont)
{
    // The colours are read from the look that the combo box resolves to, which is the one its
    // popup menu takes over.
    auto& lookAndFeel = header->roomComboBox.getLookAndFeel();
    EXPECT_EQ(lookAndFeel.findColour(juce::PopupMenu::backgroundColourId), juce::Colour(0xFF141821));
    EXPECT_EQ(lookAndFeel.findColour(juce::PopupMenu::textColourId), juce::Colour(0xFFCCD4DE));
    EXPECT_EQ(lookAndFeel.findColour(juce::PopupMenu::highlightedBackgroundColourId), juce::Colour(0xFF3A6AD8));
    EXPECT_EQ(lookAndFeel.findColour(juce::PopupMenu::highlightedTextColourId), juce::Colour(0xFFCCD4DE));
    const auto font = lookAndFeel.getPopupMenuFont();
    EXPECT_EQ(font.getTypefaceName(), uicore::getEmbeddedTypeface().getTypefaceName());
    EXPECT_FLOAT_EQ(font.getHeight(), 14.0f);
    // Compares addresses: a look shared with the header would mean that the menu's colours and
    // font apply to the header's other widgets as well.
    EXPECT_NE(&lookAndFeel, &header->getLookAndFeel()) << "the room menu has a look of its own";
}

} // namespace
