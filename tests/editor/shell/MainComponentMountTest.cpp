#include "MainComponentTestSupport.h"

#include "core/model/Gesture.h"
#include "editor/shell/EditorPalette.h"
#include "editor/shell/overlays/NoticeAdapter.h"
#include "platform/JsonSerializerAdapter.h"
#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

// Mounting and unmounting the gesture editor and the inspector as the selection and the gesture
// list change, the notice overlay staying above columns mounted while it shows, and where the
// keyboard focus goes when the notice closes or a column is clicked.
namespace
{
using qv::orvela::EditorComponent;
using qv::orvela::GestureComponent;
using qv::orvela::InspectorComponent;
using qv::orvela::test::countChildren;
using qv::orvela::test::theChild;
using Rect = juce::Rectangle<int>;

/** The columns mounted at one moment, held weakly: a pointer reads null once its column is
    destroyed, even when a new column has been built in place at the same address. */
struct Columns
{
    juce::Component::SafePointer<EditorComponent> editor;
    juce::Component::SafePointer<InspectorComponent> inspector;

    bool bothGone() const { return editor == nullptr && inspector == nullptr; }
    bool bothAlive() const { return editor != nullptr && inspector != nullptr; }
};

class MainComponentMount : public qv::orvela::test::EditViewTest
{
protected:
    Columns columns() { return {mountedEditor(), mountedInspector()}; }

    /** Exactly one editor and one inspector, visible, in their columns at the editor window's
        size; or none of either. */
    void expectMounted(bool mounted)
    {
        const int expected = mounted ? 1 : 0;
        ASSERT_EQ(countChildren<EditorComponent>(*view), expected);
        ASSERT_EQ(countChildren<InspectorComponent>(*view), expected);
        EXPECT_EQ(countChildren<GestureComponent>(*view), 1);
        if (!mounted)
            return;
        EXPECT_TRUE(mountedEditor()->isVisible());
        EXPECT_TRUE(mountedInspector()->isVisible());
        EXPECT_EQ(mountedEditor()->getBounds(), Rect(292, 0, 371, 571));
        EXPECT_EQ(mountedInspector()->getBounds(), Rect(671, 0, 277, 571));
    }

    /** The JSON of a room holding gestures of the given names. */
    static std::string roomJsonWith(std::initializer_list<const char*> names)
    {
        qv::orvela::core::RoomModel other(std::make_unique<qv::orvela::JsonSerializerAdapter>());
        int key = 40;
        for (const char* name : names)
            other.addGesture(name, key++);
        return other.toJson();
    }
};

TEST_F(MainComponentMount, BuildingTheViewMountsTheGestureAlreadySelected)
{
    addGestures(3);
    select(2);
    buildView();
    ASSERT_NO_FATAL_FAILURE(expectMounted(true));
}

TEST_F(MainComponentMount, BuildingTheViewWithNothingValidSelectedMountsNothing)
{
    buildView(); // an empty room
    ASSERT_NO_FATAL_FAILURE(expectMounted(false));
    view.reset();

    addGestures(2); // the room selects its first gesture by itself
    select(std::nullopt);
    buildView();
    ASSERT_NO_FATAL_FAILURE(expectMounted(false));

    select(7); // past the end of the list designates no gesture
    ASSERT_NO_FATAL_FAILURE(expectMounted(false));
}

TEST_F(MainComponentMount, EachNewSelectionBuildsFreshColumns)
{
    addGestures(3);
    buildView();

    select(0);
    ASSERT_NO_FATAL_FAILURE(expectMounted(true));
    const auto first = columns();

    select(2);
    ASSERT_NO_FATAL_FAILURE(expectMounted(true));
    EXPECT_TRUE(first.bothGone()) << "the columns of the gesture selected before survived";
    const auto second = columns();
    EXPECT_TRUE(second.bothAlive());

    select(0);
    ASSERT_NO_FATAL_FAILURE(expectMounted(true));
    EXPECT_TRUE(second.bothGone());
}

TEST_F(MainComponentMount, EditingOrKeepingTheSelectedGestureKeepsItsColumns)
{
    addGestures(2);
    select(1);
    buildView();
    const auto mounted = columns();

    room().getGesture(1).getName().set("Renamed");
    room().getGesture(1).getColour().set("ff3a6ad8");
    addGestures(1); // appended behind the selection
    room().removeGesture(2);

    EXPECT_TRUE(mounted.bothAlive()) << "an edit of the selected gesture rebuilt its columns";
    ASSERT_NO_FATAL_FAILURE(expectMounted(true));
}

TEST_F(MainComponentMount, ClearingTheSelectionLeavesNoColumns)
{
    addGestures(2);
    select(0);
    buildView();
    const auto mounted = columns();

    select(std::nullopt);
    ASSERT_NO_FATAL_FAILURE(expectMounted(false));
    EXPECT_TRUE(mounted.bothGone());

    select(1);
    ASSERT_NO_FATAL_FAILURE(expectMounted(true));
}

TEST_F(MainComponentMount, ListChangesRemountWhateverNowSitsAtTheSelection)
{
    addGestures(3);
    select(1);
    buildView();
    auto mounted = columns();

    // Another gesture slides into the selected index.
    room().removeGesture(0);
    ASSERT_NO_FATAL_FAILURE(expectMounted(true));
    EXPECT_TRUE(mounted.bothGone());
    mounted = columns();

    // The last gestures go: nothing is left to designate.
    room().removeGesture(1);
    room().removeGesture(0);
    ASSERT_NO_FATAL_FAILURE(expectMounted(false));
    EXPECT_TRUE(mounted.bothGone());
}

TEST_F(MainComponentMount, OpeningAnotherRoomRebuildsOrEmptiesTheColumns)
{
    addGestures(2);
    select(0);
    buildView();
    const auto mounted = columns();

    room().loadJson(roomJsonWith({"Wind", "Bee"}));
    ASSERT_EQ(room().getGestureCount(), 2u);
    ASSERT_NO_FATAL_FAILURE(expectMounted(true));
    EXPECT_TRUE(mounted.bothGone()) << "columns of the closed room's gesture are still mounted";

    room().loadJson(roomJsonWith({}));
    ASSERT_NO_FATAL_FAILURE(expectMounted(false));
}

// The view's mount presenter must let go of the selection with the view: a selection made after
// the view is gone reaches nothing.
TEST_F(MainComponentMount, ADestroyedViewNoLongerFollowsTheSelection)
{
    addGestures(2);
    select(0);
    buildView();
    view.reset();

    select(1);
    room().removeGesture(0);
    select(std::nullopt);
    SUCCEED();
}

// A notice of the view's that shows while the selection changes from outside the view (a
// shift-click on the keyboard, below the edit view) must stay above the columns mounted after it
// and keep taking every click until its button is pressed.
class MainComponentNotice : public MainComponentMount, public ::testing::WithParamInterface<bool>
{
protected:
    struct MouseDownCounter : juce::MouseListener
    {
        void mouseDown(const juce::MouseEvent&) override { ++count; }
        int count = 0;
    };
};

TEST_P(MainComponentNotice, StaysOnTopOfColumnsMountedWhileItShows)
{
    const bool mountedBefore = GetParam();
    addGestures(2);
    select(1);
    buildView();
    auto& host = hostViewAndNotices();
    qv::orvela::test::OnDesktop window(host);
    // What the inspector column shows undimmed, in its top row beside the title.
    const juce::Point<int> probe{871, 12};
    const auto undimmed = qv::test::paintComponent(host).getPixelAt(probe.x, probe.y);
    ASSERT_EQ(undimmed.getAlpha(), 255) << "the probe misses what the inspector column paints";
    select(mountedBefore ? std::optional<std::uint64_t>(0) : std::nullopt);

    qv::orvela::NoticeAdapter(notices()).notify("UNSUPPORTED SOUNDFILE", "Use a WAV or AIFF file.", "OK");
    ASSERT_TRUE(notices().isVisible());

    select(1);
    ASSERT_NO_FATAL_FAILURE(expectMounted(true));

    EXPECT_EQ(host.getChildren().getLast(), &notices()) << "the notice is no longer the topmost child";
    MouseDownCounter columnClicks;
    mountedEditor()->addMouseListener(&columnClicks, true);
    mountedInspector()->addMouseListener(&columnClicks, true);

    // Dimmed, not hidden: the new inspector column shows through the overlay's dim.
    const auto shown = qv::test::paintComponent(host).getPixelAt(probe.x, probe.y);
    const auto dimmed = undimmed.overlaidWith(qv::orvela::EditorPalette::overlayDim);
    EXPECT_TRUE(qv::test::coloursNear(shown, dimmed))
        << shown.toDisplayString(true) << " in place of " << dimmed.toDisplayString(true);

    // A click on the dimmed inspector column lands on the overlay.
    window.click({800, 60});
    EXPECT_EQ(columnClicks.count, 0);
    EXPECT_TRUE(notices().isVisible());

    // The notice's button lies over the gesture editor column; pressing it closes the notice.
    window.click({474, 334});
    EXPECT_EQ(columnClicks.count, 0);
    EXPECT_FALSE(notices().isVisible());

    // With the notice gone, the columns take their clicks again.
    window.click({474, 334});
    EXPECT_EQ(columnClicks.count, 1);
    mountedEditor()->removeMouseListener(&columnClicks);
    mountedInspector()->removeMouseListener(&columnClicks);
}

INSTANTIATE_TEST_SUITE_P(ColumnsMountedBeforeTheNotice, MainComponentNotice, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Yes" : "No"; });

// Where typed keys go once a notice of the edit view is closed or a column is clicked: to the
// host, as long as the user has not clicked into the search box.
class MainComponentFocus : public qv::orvela::test::EditViewTest
{
protected:
    /** True when some component of the view used the key. */
    static bool typed(const qv::orvela::test::OnDesktop& window, char letter)
    {
        return window.type(juce::KeyPress(letter, juce::ModifierKeys(), static_cast<juce::juce_wchar>(letter)));
    }

    juce::TextEditor& searchBox() { return theChild<juce::TextEditor>(theChild<GestureComponent>(*view)); }
};

TEST_F(MainComponentFocus, ClosingANoticeLeavesTypedKeysToTheHost)
{
    addGestures(2);
    buildView();
    qv::orvela::test::OnDesktop window(hostViewAndNotices());

    qv::orvela::NoticeAdapter(notices()).notify("UNSUPPORTED SOUNDFILE", "Use a WAV or AIFF file.", "OK");
    ASSERT_TRUE(notices().hasKeyboardFocus(true));
    window.click({474, 334});
    ASSERT_FALSE(notices().isVisible());

    for (const char letter : std::string("a ;"))
        EXPECT_FALSE(typed(window, letter)) << "the view used '" << letter << "'";
    EXPECT_FALSE(searchBox().hasKeyboardFocus(false));
    EXPECT_TRUE(searchBox().isEmpty());
}

TEST_F(MainComponentFocus, ClickingAColumnOrTheEmptyViewLeavesTypedKeysToTheHost)
{
    addGestures(2);
    buildView();
    qv::orvela::test::OnDesktop window(*view);

    for (const auto point : {juce::Point<int>(480, 300), juce::Point<int>(800, 300)})
    {
        window.click(point);
        EXPECT_FALSE(typed(window, 'a')) << "after a click at " << point.toString();
    }
    select(std::nullopt);
    window.click({480, 300});
    EXPECT_FALSE(typed(window, 'a')) << "after a click on the empty middle";
    EXPECT_TRUE(searchBox().isEmpty());

    // The search box itself still takes what is typed into it.
    const auto searchPoint = view->getLocalPoint(&searchBox(), searchBox().getLocalBounds().getCentre());
    window.click(searchPoint);
    EXPECT_TRUE(typed(window, 'a'));
    EXPECT_EQ(searchBox().getText(), "a");
}

// The list's title and slot count take no keys themselves. A click on them hands the keyboard to
// the view, as a click on any empty part of it does, whatever had it before: a card's name (where
// typing does nothing) or the view itself (the framework then passed the keyboard on to the search
// box, which took every key).
TEST_F(MainComponentFocus, ClickingTheListsTitleOrCountHandsTheKeyboardToTheViewWhateverHadIt)
{
    addGestures(2);
    buildView();
    qv::orvela::test::OnDesktop window(*view);
    auto& list = theChild<GestureComponent>(*view);
    const auto named = [&list](const juce::String& name) -> juce::Component&
    {
        for (auto* child : list.getChildren())
            if (child->getName() == name)
                return *child;
        throw std::runtime_error("no such child: " + name.toStdString());
    };
    const auto centreOf = [this](juce::Component& component)
    { return view->getLocalPoint(&component, component.getLocalBounds().getCentre()); };
    auto& card = *theChild<juce::TableListBox>(list).getCellComponent(1, 0);

    for (const juce::String surface : {"gesturesTitle", "gestureSlotCount"})
        for (const bool cardFirst : {true, false})
        {
            SCOPED_TRACE((surface + (cardFirst ? " after a card" : " after the inspector")).toStdString());
            window.click(cardFirst ? centreOf(card) : juce::Point<int>(800, 300));
            window.click(centreOf(named(surface)));
            EXPECT_TRUE(view->hasKeyboardFocus(false));
            EXPECT_FALSE(typed(window, 'a'));
            EXPECT_TRUE(searchBox().isEmpty());
        }

    // The search box itself, clicked after a card, takes what is typed.
    window.click(centreOf(card));
    window.click(centreOf(searchBox()));
    EXPECT_TRUE(typed(window, 'a'));
    EXPECT_EQ(searchBox().getText(), "a");
}
} // namespace
