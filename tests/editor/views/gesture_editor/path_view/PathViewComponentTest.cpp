// What the top view and the elevation view do alike, run on both: a press without a drag reports
// nothing, switching editing off ends a drag with one report, a listener may destroy the view,
// and the playhead runs along the drawn path.
#include "tests/editor/views/gesture_editor/path_view/PathViewTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using qv::test::ElevationTraits;
using qv::test::PathMouse;
using qv::test::pixelAt;
using qv::test::TopViewTraits;

// A typed suite needs a class template with one type parameter; the alias gives the shared fixture
// a suite name of its own here.
template <typename Traits>
using PathViewComponent = qv::test::PathViewFixture<Traits>;
using PathViews = ::testing::Types<TopViewTraits, ElevationTraits>;
TYPED_TEST_SUITE(PathViewComponent, PathViews);

TYPED_TEST(PathViewComponent, PressAndReleaseOnANodeReportsNothing)
{
    // The fixture's base class depends on the type parameter, so its members are found only
    // through this.
    this->mouse.click(this->node2);

    EXPECT_EQ(this->recorder.ended, 0);
    EXPECT_EQ(this->recorder.changed, 0);
    EXPECT_FALSE(this->view().isDragging());
    EXPECT_EQ(this->view().getNodes().size(), 3u);
}

TYPED_TEST(PathViewComponent, SwitchingEditingOffDuringADragReportsOnceAndThenIgnoresTheMouse)
{
    // Up by 20 px, a move both views take as a change of the middle node.
    const auto lifted = this->node2.translated(0.0f, -20.0f);
    this->mouse.dragInSteps(this->node2, lifted, 5);
    EXPECT_TRUE(this->view().isDragging());

    this->view().setEditable(false);
    // The report comes from setEditable itself, while the mouse button is still down.
    EXPECT_EQ(this->recorder.ended, 1);
    EXPECT_FALSE(this->view().isDragging());

    const auto nodesWhenOff = this->view().getNodes();
    this->mouse.drag(lifted.translated(0.0f, 10.0f));
    this->mouse.release(lifted.translated(0.0f, 10.0f));
    // Besides the leftovers of the ended drag, a Shift-click and a new drag are tried, as each
    // could edit the path in its own way.
    this->mouse.click(this->node1, true);
    this->mouse.dragInSteps(this->node3, this->node3.translated(0.0f, 30.0f), 3);
    this->mouse.release(this->node3.translated(0.0f, 30.0f));
    EXPECT_EQ(this->recorder.ended, 1) << "nothing is reported twice, and nothing is edited while off";
    EXPECT_EQ(this->view().getNodes(), nodesWhenOff);

    this->view().setEditable(true);
    this->mouse.press(this->node3);
    this->view().setEditable(false);
    EXPECT_EQ(this->recorder.ended, 1) << "no change, nothing to report";
}

TYPED_TEST(PathViewComponent, AListenerMayDestroyTheViewWhenAnEditEnds)
{
    auto view = TypeParam::make();
    TypeParam::setThreeNodes(*view);
    // The destroyer holds a reference to this very pointer and resets it from inside the callback,
    // so the view dies while it is still calling its listeners.
    typename TypeParam::Destroyer destroyer(view);
    typename TypeParam::Recorder before, after;
    view->addListener(&before);
    view->addListener(&destroyer);
    view->addListener(&after);

    // Nothing may touch the view after this call, which is why the edit is one that finishes
    // without a mouse release.
    TypeParam::finishAnEditAtOnce(*view);

    EXPECT_EQ(view, nullptr);
    // The sum allows either calling order: one recorder is reached before the destroyer, and the
    // other must be skipped.
    EXPECT_EQ(before.ended + after.ended, 1) << "whoever comes after the destroyer is not called";
}

TYPED_TEST(PathViewComponent, PlayheadRunsAlongTheDrawnPathAndNeedsANode)
{
    const juce::Colour colour{0xFFFF8000};
    auto& view = this->view();
    view.setPlayheadColour(colour);
    view.setPlayheadVisible(true);
    // The nodes are 72 px apart in a row, so a quarter of the 144 px path is 36 px, halfway
    // between the first two nodes.
    const auto quarter = this->node1 + (this->node3 - this->node1) * 0.25f;
    const struct
    {
        float position;
        juce::Point<float> expected;
    } cases[] = {
        {0.0f, this->node1},  {0.25f, quarter},    {1.0f, this->node3},
        {-3.0f, this->node1}, {7.0f, this->node3}, // clamped to the ends
    };
    for (const auto& c : cases)
    {
        view.setPlayheadPosition(c.position);
        EXPECT_TRUE(qv::test::coloursNear(pixelAt(this->paint(), c.expected.x, c.expected.y), colour, 4)) << c.position;
    }

    // The position is still the 7.0 set last in the loop; with a single node the playhead sits on
    // that node.
    const auto onlyNode = TypeParam::setOneNode(view);
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(this->paint(), onlyNode.x, onlyNode.y), colour, 4)) << "one node";

    // Without nodes there is no path to stand on, so painting with the playhead switched on must
    // match painting with it off.
    view.setNodes({});
    const auto withPlayhead = this->paint();
    view.setPlayheadVisible(false);
    const auto without = this->paint();
    // Steps of two pixels still meet any mark at least two pixels wide and high.
    for (int y = 0; y < view.getHeight(); y += 2)
        for (int x = 0; x < view.getWidth(); x += 2)
            ASSERT_EQ(withPlayhead.getPixelAt(x, y), without.getPixelAt(x, y)) << x << ", " << y;
}
} // namespace
