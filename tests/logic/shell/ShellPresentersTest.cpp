/*
 * Checks the small presenters around the editor: the view switch, the gesture editor's tabs, the
 * status line, and the tooltip, manual and name labels or buttons. The tests build them through
 * the Factory with fake widgets, then change a shared value or click a fake button and read what
 * the widgets show. Widgets are handed over by unique_ptr, so a test keeps a plain pointer or
 * reference taken before the move. The model values stay with the test and have to outlive the
 * presenters that listen to them.
 */
#include "core/factory/IPresenter.h"
#include "core/values/Value.h"
#include "logic/factory/Factory.h"
#include "logic/shell/StatusLabelPresenter.h"
#include "tests/fakes/FakeButton.h"
#include "tests/fakes/FakeLabel.h"
#include "tests/fakes/FakeManual.h"
#include "tests/fakes/FakeNotice.h"
#include "tests/fakes/FakeShowable.h"
#include "tests/fakes/FakeStatusLine.h"
#include "tests/fakes/FakeTooltipSource.h"

#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace qv::orvela::core;
using namespace qv::orvela::testing;

namespace
{

// The editor window's view switch: edit view, observe view, the room editor's visibility and the
// header's two view buttons, all on one view-mode value.
struct ViewSwitch
{
    ViewSwitch()
    {
        // The factory lives only as long as this constructor, so the presenters have to work
        // without it afterwards.
        Factory factory;
        auto ownedRoomEditor = std::make_unique<Value<bool>>(false);
        // The plain pointer is taken before the value is moved into the observe presenter, which
        // leaves the owner here null; the two buttons are handled the same way.
        roomEditorVisible = ownedRoomEditor.get();
        auto ownedEditButton = std::make_unique<FakeButton>();
        auto ownedObserveButton = std::make_unique<FakeButton>();
        editButton = ownedEditButton.get();
        observeButton = ownedObserveButton.get();
        presenters.push_back(factory.createMainShowablePresenter(editView, viewMode));
        presenters.push_back(factory.createObserveShowablePresenter(observeView, std::move(ownedRoomEditor), viewMode));
        presenters.push_back(
            factory.createViewModeButtonPresenter(std::move(ownedEditButton), viewMode, ViewMode::Edit));
        presenters.push_back(
            factory.createViewModeButtonPresenter(std::move(ownedObserveButton), viewMode, ViewMode::Observe));
    }

    Value<ViewMode> viewMode{ViewMode::Edit};
    FakeShowable editView;
    FakeShowable observeView;
    Value<bool>* roomEditorVisible = nullptr;
    FakeButton* editButton = nullptr;
    FakeButton* observeButton = nullptr;
    // Declared last, so the presenters go first on destruction, while the view mode and the two
    // views they use still exist.
    std::vector<std::unique_ptr<IPresenter>> presenters;
};

TEST(ViewSwitchPresenters, ShowTheEditViewAndToggleItsButtonWhenBuilt)
{
    ViewSwitch ui;
    EXPECT_TRUE(ui.editView.isShown());
    EXPECT_FALSE(ui.observeView.isShown());
    EXPECT_TRUE(ui.editButton->isToggled());
    EXPECT_FALSE(ui.observeButton->isToggled());
}

TEST(ViewSwitchPresenters, ObserveButtonSwitchesViewsAndToggles)
{
    ViewSwitch ui;
    // The click has to travel through the button's presenter into the shared view mode; the other
    // three presenters then follow that value, not the button.
    ui.observeButton->click();

    EXPECT_EQ(ui.viewMode.get(), ViewMode::Observe);
    EXPECT_FALSE(ui.editView.isShown());
    EXPECT_TRUE(ui.observeView.isShown());
    EXPECT_FALSE(ui.editButton->isToggled());
    EXPECT_TRUE(ui.observeButton->isToggled());

    ui.editButton->click();
    EXPECT_TRUE(ui.editView.isShown());
    EXPECT_FALSE(ui.observeView.isShown());
    EXPECT_TRUE(ui.editButton->isToggled());
    EXPECT_FALSE(ui.observeButton->isToggled());
}

TEST(ViewSwitchPresenters, RoomEditorHidesTheObserveViewUntilItCloses)
{
    ViewSwitch ui;
    // Sets the value directly, without a click, so the views are seen to follow the mode whoever
    // changes it.
    ui.viewMode.set(ViewMode::Observe);

    ui.roomEditorVisible->set(true);
    EXPECT_FALSE(ui.observeView.isShown());
    // The mode is still Observe here, so hiding the observe view must not bring the edit view
    // forward.
    EXPECT_FALSE(ui.editView.isShown()) << "the edit view stays hidden behind the room editor";

    ui.roomEditorVisible->set(false);
    EXPECT_TRUE(ui.observeView.isShown());

    // Switching to observe while the room editor is open must not show the 3D view either.
    ui.viewMode.set(ViewMode::Edit);
    ui.roomEditorVisible->set(true);
    ui.viewMode.set(ViewMode::Observe);
    // Two conditions decide: the mode is Observe and the room editor is closed. The second fails
    // here, so the view stays hidden although the mode has just changed to it.
    EXPECT_FALSE(ui.observeView.isShown());
}

TEST(ViewSwitchPresenters, DestroyedPresentersLeaveTheViewModeUnregistered)
{
    ViewSwitch ui;
    ui.presenters.clear();
    ui.viewMode.set(ViewMode::Observe); // would reach freed presenters if any stayed registered
    // The view keeps the hidden state it had in Edit mode, which shows that nobody acted on the
    // change. The buttons were handed to the presenters just cleared, so only the fixture's own
    // view is read.
    EXPECT_FALSE(ui.observeView.isShown());
}

// The gesture editor's three tab buttons, the three views and the title on one tab value.
struct TabUi
{
    // The tab gets its value before any presenter is built, so a test can check the starting state
    // for a given tab without a change of value.
    explicit TabUi(SubEditorTab initialTab) : tab(initialTab)
    {
        Factory factory;
        // This order fixes the index used in the arrays below and in the expected lists: 0 is
        // elevation, 1 is motion, 2 is stereo width.
        const SubEditorTab tabs[] = {SubEditorTab::Elevation, SubEditorTab::Motion, SubEditorTab::StereoWidth};
        for (int i = 0; i < 3; ++i)
        {
            auto button = std::make_unique<FakeButton>();
            buttons[i] = button.get();
            presenters.push_back(factory.createSubEditorTabButtonPresenter(std::move(button), tab, tabs[i]));
        }
        // The factory takes the views as IShowable, while the fixture keeps FakeShowable pointers
        // to the same objects so that it can ask what is shown.
        std::unique_ptr<IShowable> ownedViews[3];
        for (int i = 0; i < 3; ++i)
        {
            auto view = std::make_unique<FakeShowable>();
            views[i] = view.get();
            ownedViews[i] = std::move(view);
        }
        presenters.push_back(factory.createSubEditorTabVisibilityPresenter(
            std::move(ownedViews[0]), std::move(ownedViews[1]), std::move(ownedViews[2]), tab));
        auto ownedTitle = std::make_unique<FakeLabel>();
        title = ownedTitle.get();
        presenters.push_back(factory.createSubEditorTabTitlePresenter(std::move(ownedTitle), tab));
    }

    std::vector<bool> shownViews() const { return {views[0]->isShown(), views[1]->isShown(), views[2]->isShown()}; }
    std::vector<bool> toggledButtons() const
    {
        return {buttons[0]->isToggled(), buttons[1]->isToggled(), buttons[2]->isToggled()};
    }

    Value<SubEditorTab> tab;
    FakeButton* buttons[3] = {};
    FakeShowable* views[3] = {};
    FakeLabel* title = nullptr;
    // Declared last, so the presenters are destroyed before the tab value they follow.
    std::vector<std::unique_ptr<IPresenter>> presenters;
};

// One expected list serves both views and buttons, since the same position has to be shown and
// toggled: motion gives false, true, false for both.
struct TabCase
{
    SubEditorTab tab;
    std::vector<bool> shown;
    const char* title;
};

TEST(SubEditorTabPresenters, ShowToggleAndTitleTheSelectedTabWhenBuilt)
{
    const TabCase cases[] = {
        {SubEditorTab::Elevation, {true, false, false}, "Elevation"},
        {SubEditorTab::Motion, {false, true, false}, "Motion"},
        {SubEditorTab::StereoWidth, {false, false, true}, "Stereo Width"},
    };
    for (const auto& c : cases)
    {
        TabUi ui(c.tab);
        EXPECT_EQ(ui.shownViews(), c.shown) << c.title;
        EXPECT_EQ(ui.toggledButtons(), c.shown) << c.title;
        EXPECT_EQ(ui.title->getText(), c.title);
    }
}

TEST(SubEditorTabPresenters, ClickingMotionShowsMotionAloneTogglesItsButtonAloneAndRetitles)
{
    TabUi ui(SubEditorTab::Elevation);
    // Index 1 is the motion button, so elevation, shown at the start, has to give way in the
    // views, the buttons and the title.
    ui.buttons[1]->click();

    EXPECT_EQ(ui.tab.get(), SubEditorTab::Motion);
    EXPECT_EQ(ui.shownViews(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(ui.toggledButtons(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(ui.title->getText(), "Motion");

    // A tab forced from elsewhere (a mono gesture leaving stereo width) is followed too.
    ui.tab.set(SubEditorTab::StereoWidth);
    ui.tab.set(SubEditorTab::Elevation);
    // Only the last of the two changes counts: no trace of stereo width may remain after the step
    // to elevation.
    EXPECT_EQ(ui.shownViews(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(ui.toggledButtons(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(ui.title->getText(), "Elevation");
}

TEST(SubEditorTabPresenters, TitleReadsElevationForAnUnknownTab)
{
    // An enum class can hold a number that none of its names has, so the cast is valid C++ and the
    // title has to fall back to a default.
    TabUi ui(static_cast<SubEditorTab>(7));
    EXPECT_EQ(ui.title->getText(), "Elevation");
}

// The header's status line with the room's values and the editor-wide tooltip source.
struct StatusLine
{
    StatusLine()
    {
        Factory factory;
        auto ownedLabel = std::make_unique<FakeStatusLine>();
        auto ownedTooltips = std::make_unique<FakeTooltipSource>();
        label = ownedLabel.get();
        tooltips = ownedTooltips.get();
        // The six values are members of this fixture and the presenter is declared after them, so
        // it is gone before they are.
        presenter = factory.createStatusLabelPresenter(std::move(ownedLabel), std::move(ownedTooltips), viewMode, name,
                                                       width, height, depth, saveFailing);
    }

    Value<ViewMode> viewMode{ViewMode::Edit};
    Value<std::string> name{"My First Room"};
    Value<float> width{6.0f};
    Value<float> height{3.0f};
    Value<float> depth{5.0f};
    Value<bool> saveFailing{false};
    FakeStatusLine* label = nullptr;
    FakeTooltipSource* tooltips = nullptr;
    std::unique_ptr<IPresenter> presenter;
};

TEST(StatusLabelPresenter, ShowsViewRoomAndSizeWhenBuilt)
{
    StatusLine ui;
    EXPECT_EQ(ui.label->getText(), "Edit - Room: My First Room ( W: 6.0 H: 3.0 D: 5.0 )");
    // A long name gives way, never the size after it: the line is told which part the name is.
    EXPECT_EQ(ui.label->getName(), "My First Room");
    ui.tooltips->hover("Play the gesture");
    // While a tooltip fills the line there is no room name in it to shorten, so the name part is
    // empty.
    EXPECT_EQ(ui.label->getName(), "");
}

TEST(StatusLabelPresenter, FollowsViewRenameAndSizeAtOnce)
{
    StatusLine ui;
    ui.viewMode.set(ViewMode::Observe);
    ui.name.set("Hall");
    ui.width.set(12.0f);
    ui.height.set(12.0f);
    ui.depth.set(12.0f);
    // A size of 12 has two digits before the point and still gets one decimal.
    EXPECT_EQ(ui.label->getText(), "Observe - Room: Hall ( W: 12.0 H: 12.0 D: 12.0 )");

    ui.name.set("");
    // An empty name drops the whole room part, sizes included, and leaves the view's name alone.
    EXPECT_EQ(ui.label->getText(), "Observe");
}

TEST(StatusLabelPresenter, TooltipReplacesTheSummaryUntilTheMouseMovesOff)
{
    StatusLine ui;
    ui.tooltips->hover("Play the gesture");
    EXPECT_EQ(ui.label->getText(), "Play the gesture");

    ui.width.set(7.0f); // a model change under a tooltip keeps the tooltip
    EXPECT_EQ(ui.label->getText(), "Play the gesture");

    ui.tooltips->hover("");
    // The width set under the tooltip was not lost: the summary is made from the current values,
    // so it reads 7.0, not the 6.0 from before the hover.
    EXPECT_EQ(ui.label->getText(), "Edit - Room: My First Room ( W: 7.0 H: 3.0 D: 5.0 )");
}

// A failing save is the one thing the user must not miss: it stays in the line over any tooltip
// and any change of the room, and the line is back to normal once a write succeeded.
TEST(StatusLabelPresenter, TellsThatTheRoomCantBeSavedForAsLongAsWritesFail)
{
    StatusLine ui;
    ui.saveFailing.set(true);
    EXPECT_EQ(ui.label->getText(), "Can't save the room: the latest changes are not on disk. Trying again...");
    // The hover, the new width and the new view all arrive while the warning stands; none may
    // replace it, yet all three have to be there once it ends.
    ui.tooltips->hover("Play the gesture");
    ui.width.set(7.0f);
    ui.viewMode.set(ViewMode::Observe);
    EXPECT_EQ(ui.label->getText(), "Can't save the room: the latest changes are not on disk. Trying again...");

    ui.saveFailing.set(false);
    // The order of precedence is the warning, then the tooltip, then the summary. The mouse is
    // still over the control, so the tooltip comes next.
    EXPECT_EQ(ui.label->getText(), "Play the gesture");
    ui.tooltips->hover("");
    // With the tooltip gone, the summary shows both changes made under the warning: Observe and a
    // width of 7.0.
    EXPECT_EQ(ui.label->getText(), "Observe - Room: My First Room ( W: 7.0 H: 3.0 D: 5.0 )");
}

TEST(StatusLabelPresenter, SizesHaveOneDecimalRoundedToNearest)
{
    struct Case
    {
        float width, height, depth;
        const char* text;
    };
    // The values sit on both sides of the rounding step: 6.04 goes down to 6.0, while 3.96 goes up
    // to 4.0 and 0.06 up to 0.1, where cutting off the digits would give 3.9 and 0.0.
    const Case cases[] = {
        {6.04f, 3.96f, 0.0f, "Edit - Room: R ( W: 6.0 H: 4.0 D: 0.0 )"},
        {100.0f, 2.5f, 0.06f, "Edit - Room: R ( W: 100.0 H: 2.5 D: 0.1 )"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatusLabelPresenter::makeSummary(ViewMode::Edit, "R", c.width, c.height, c.depth), c.text);
}

// A locale with a decimal comma, as a German or French system would have.
struct CommaDecimal : std::numpunct<char>
{
    // The standard library asks this hook for the decimal point when a stream formats a number in
    // a locale that holds this facet.
    char do_decimal_point() const override { return ','; }
};

TEST(StatusLabelPresenter, SizesIgnoreTheUsersLocale)
{
    // Only the number punctuation differs from the classic locale. The new locale takes ownership
    // of the facet and frees it with the last locale that uses it, so no delete is needed. The
    // call returns the locale that was global before.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // The depth of 5.5 would read 5,5 if the text followed the global locale.
    const std::string line = StatusLabelPresenter::makeSummary(ViewMode::Observe, "Hall", 6.0f, 3.0f, 5.5f);
    // Put back before the check, because the global locale belongs to the whole process and would
    // otherwise reach the tests that run after this one.
    std::locale::global(previous);
    EXPECT_EQ(line, "Observe - Room: Hall ( W: 6.0 H: 3.0 D: 5.5 )");
}

// A value that tells how many listeners it holds, to check that presenters leave nothing behind.
template <typename T>
class ShellCountingValue : public IValue<T>
{
public:
    explicit ShellCountingValue(T initial) : value(std::move(initial)) {}
    // Stores the value without telling the listeners, so this class serves to count registrations
    // and cannot drive a presenter.
    void set(T newValue) override { value = std::move(newValue); }
    T get() const override { return value; }
    // A listener added twice is stored twice, so a double registration shows in the count.
    void addListener(typename IValue<T>::Listener* listener) override { listeners.push_back(listener); }
    // Takes out each entry equal to the pointer, so one call also undoes a double registration; a
    // pointer that is not in the list changes nothing.
    void removeListener(typename IValue<T>::Listener* listener) override { std::erase(listeners, listener); }
    std::size_t listenerCount() const { return listeners.size(); }

private:
    T value;
    std::vector<typename IValue<T>::Listener*> listeners;
};

TEST(StatusLabelPresenter, UnregistersFromEverythingWhenDestroyed)
{
    // The values are declared before the presenter and outlive it, so their counts can still be
    // read after the reset.
    ShellCountingValue<ViewMode> viewMode(ViewMode::Edit);
    ShellCountingValue<std::string> name("Hall");
    ShellCountingValue<float> width(1.0f);
    ShellCountingValue<float> height(2.0f);
    ShellCountingValue<float> depth(3.0f);
    ShellCountingValue<bool> saveFailing(false);
    auto tooltips = std::make_unique<FakeTooltipSource>();
    // This pointer is read only before the reset, since the source itself was handed over to the
    // presenter.
    FakeTooltipSource* source = tooltips.get();

    auto presenter = Factory().createStatusLabelPresenter(std::make_unique<FakeStatusLine>(), std::move(tooltips),
                                                          viewMode, name, width, height, depth, saveFailing);
    EXPECT_EQ(source->getListenerCount(), 1u);
    // One listener on each of the six values makes six.
    EXPECT_EQ(viewMode.listenerCount() + name.listenerCount() + width.listenerCount() + height.listenerCount() +
                  depth.listenerCount() + saveFailing.listenerCount(),
              6u);

    presenter.reset();
    // The sum can be zero only if no value has a listener left; a single one forgotten would leave
    // a pointer to a destroyed object in that value.
    EXPECT_EQ(viewMode.listenerCount() + name.listenerCount() + width.listenerCount() + height.listenerCount() +
                  depth.listenerCount() + saveFailing.listenerCount(),
              0u);
}

TEST(TooltipLabelPresenter, ShowsTheOverlaysTooltipAndNothingOverNoControl)
{
    Factory factory;
    auto label = std::make_unique<FakeLabel>();
    auto tooltips = std::make_unique<FakeTooltipSource>();
    // Both references are taken before the moves below. Moving a unique_ptr does not move the
    // object it owns, so they stay valid as long as that object lives.
    FakeLabel& shown = *label;
    FakeTooltipSource& source = *tooltips;
    // The hover comes before the presenter exists, so the presenter has to read the current
    // tooltip when built and not wait for the next change.
    source.hover("Width of the room");

    auto presenter = factory.createTooltipLabelPresenter(std::move(label), std::move(tooltips));
    EXPECT_EQ(shown.getText(), "Width of the room");

    source.hover("");
    // The whole list of texts is compared, so a needless extra write would fail the test: one text
    // comes from building, one from the mouse moving off.
    EXPECT_EQ(shown.getTexts(), (std::vector<std::string>{"Width of the room", ""}));
}

TEST(ManualButtonPresenter, OpensTheManualOncePerClick)
{
    Factory factory;
    auto button = std::make_unique<FakeButton>();
    auto manual = std::make_unique<FakeManual>();
    auto notice = std::make_unique<FakeNotice>();
    FakeButton& help = *button;
    FakeManual& opened = *manual;
    FakeNotice& told = *notice;

    auto presenter = factory.createManualButtonPresenter(std::move(button), std::move(manual), std::move(notice));
    // Building the presenter must not open the manual; only a click may.
    EXPECT_EQ(opened.getOpenCount(), 0);
    help.click();
    help.click();
    EXPECT_EQ(opened.getOpenCount(), 2);
    // The button starts an action and has no on or off state, so its toggle must not be touched.
    EXPECT_TRUE(help.getToggledCalls().empty());
    EXPECT_TRUE(told.getNotices().empty()) << "a browser shows the page";
}

// Without a desktop opener the page was written and nothing visible happened: the user must
// learn that the manual did not open, and where it is.
TEST(ManualButtonPresenter, SaysWhereThePageIsWhenNoBrowserCouldShowIt)
{
    const struct
    {
        // The opening holds the page's path and whether it was shown. With false, a path means the
        // page exists and can be named in the message; an empty path means there is no page to
        // point to.
        ManualOpening opening;
        const char* message;
    } cases[] = {
        {{"/tmp/orvela-1000/Orvela Manual/index.html", false},
         "No web browser could be started to show it. Open this page in your browser:\n"
         "/tmp/orvela-1000/Orvela Manual/index.html"},
        {{"", false},
         "Its pages could not be written to the temporary folder. Please check that the disk has free space."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        auto button = std::make_unique<FakeButton>();
        auto manual = std::make_unique<FakeManual>();
        auto notice = std::make_unique<FakeNotice>();
        FakeButton& help = *button;
        // Set before the move below, after which this pointer is null.
        manual->answer = c.opening;
        FakeNotice& told = *notice;
        auto presenter = Factory().createManualButtonPresenter(std::move(button), std::move(manual), std::move(notice));

        help.click();
        // An assertion that ends the test, because the checks below read element 0 and an empty
        // list has none.
        ASSERT_EQ(told.getNotices().size(), 1u);
        EXPECT_EQ(told.getNotices()[0].title, "MANUAL NOT OPENED");
        EXPECT_EQ(told.getNotices()[0].message, c.message);
        EXPECT_EQ(told.getNotices()[0].buttonText, "OK");
    }
}

TEST(NameLabelPresenter, ShowsTheNameAndFollowsRenames)
{
    Factory factory;
    // Declared before the presenter, so the name outlives the presenter that follows it.
    Value<std::string> name("Bee");
    auto label = std::make_unique<FakeLabel>();
    FakeLabel& shown = *label;

    auto presenter = factory.createNameLabelPresenter(std::move(label), name);
    // The name is shown from building on, before any rename; the change below then has to reach
    // the label without a new presenter.
    EXPECT_EQ(shown.getText(), "Bee");
    name.set("Helicopter");
    EXPECT_EQ(shown.getText(), "Helicopter");
}

} // namespace
