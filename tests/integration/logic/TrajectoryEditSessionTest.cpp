/*
 * Drives a path editing session with simulated mouse input and checks both the node list and the
 * result flags each call returns. The test owns the list and passes it into the calls that read or
 * change it, while the session holds the selection, the drag and whether an edit is still
 * unreported. A press picks a handle of the selected node, a node or empty space, drags move what
 * was picked, and the release reports the edit as finished once. Expected positions follow from
 * the fixture's viewport, which turns pixels into floor coordinates, so each test can be worked
 * out by hand.
 */
#include "core/trajectory/FootprintViewport.h"
#include "core/trajectory/ITrajectoryEditSession.h"
#include "core/trajectory/TrajectoryEditor.h"
#include "core/units/ValueLimits.h"
#include "logic/factory/Factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace qv::orvela::core
{
// Lets failures print which of the three flags differ.
void PrintTo(const TrajectoryEditResult& r, std::ostream* os)
{
    *os << "{changed " << r.nodesChanged << ", finished " << r.editFinished << ", repaint " << r.repaint << "}";
}
} // namespace qv::orvela::core

using namespace qv::orvela::core;

namespace
{

// The flags stand in the order nodes changed, edit finished, repaint.
constexpr TrajectoryEditResult kNothing{false, false, false};
constexpr TrajectoryEditResult kRepaintOnly{false, false, true};
constexpr TrajectoryEditResult kEdited{true, false, true};
// A release asks for no repaint, because the press or drag that changed the nodes already did.
constexpr TrajectoryEditResult kFinished{false, true, false};

// The default tolerance lets expected values be written to four decimals: 0.1667 differs from 1/6
// by about 0.00003.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A 2 m square room in a 100 px view without margin: normalised (x, z) is pixel (50 + 50 x, 50 + 50 z).
class TrajectoryEditSessionTest : public ::testing::Test
{
protected:
    // The viewport gets pointers to the two room sizes, so those members must be declared before
    // it to be initialised first and outlive it.
    TrajectoryEditSessionTest() : viewport(&roomWidth, &roomDepth, 0.0f)
    {
        viewport.setViewSize(100.0f, 100.0f);
        session = Factory().createTrajectoryEditSession(&viewport);
    }

    // Clicks (press and release without moving) at each pixel in turn.
    void click(std::initializer_list<ViewPoint> points, bool alternate = false)
    {
        for (const ViewPoint p : points)
        {
            // The results are dropped here, so tests that check the flags call mouseDown and
            // mouseUp themselves. What the press does depends on what lies under the pixel: it may
            // append, select or, with alternate set, remove.
            session->mouseDown(nodes, p, alternate);
            session->mouseUp();
        }
    }

    float roomWidth = 2.0f;
    float roomDepth = 2.0f;
    FootprintViewport viewport;
    // Declared after the viewport whose address it is created with, so it is destroyed first.
    std::unique_ptr<ITrajectoryEditSession> session;
    // Starts empty in each test, since the framework builds a new fixture for every one.
    std::vector<TrajectoryNode> nodes;
};

} // namespace

TEST_F(TrajectoryEditSessionTest, ClicksOnEmptySpaceAppendAStraightPath)
{
    for (const ViewPoint p : {ViewPoint{25.0f, 50.0f}, ViewPoint{50.0f, 50.0f}, ViewPoint{75.0f, 50.0f}})
    {
        EXPECT_EQ(session->mouseDown(nodes, p, false), kEdited);
        // The size is read after the press has appended, so it names the new node: index 0 after
        // the first click.
        EXPECT_EQ(session->getSelectedNode(), std::optional<std::size_t>{nodes.size() - 1});
        EXPECT_TRUE(session->isDragging());
        EXPECT_EQ(session->mouseUp(), kFinished);
        EXPECT_FALSE(session->isDragging());
    }
    ASSERT_EQ(nodes.size(), 3u);
    expectNear(nodes[0].position, {-0.5f, 0.0f, 0.0f});
    expectNear(nodes[1].position, {0.0f, 0.0f, 0.0f});
    expectNear(nodes[2].position, {0.5f, 0.0f, 0.0f});
    // Handles are positions, not offsets from the node. A middle node's handles lie a sixth of the
    // distance between its neighbours away from it: (0.5 - -0.5) / 6 = 0.1667 to each side.
    expectNear(nodes[1].handleIn, {-0.1667f, 0.0f, 0.0f});
    expectNear(nodes[1].handleOut, {0.1667f, 0.0f, 0.0f});
    // The last node stays selected after its release.
    EXPECT_EQ(session->getSelectedNode(), std::optional<std::size_t>{2});
}

TEST_F(TrajectoryEditSessionTest, NewNodeCanBeDraggedBeforeRelease)
{
    session->mouseDown(nodes, {50.0f, 50.0f}, false);
    EXPECT_EQ(session->mouseDrag(nodes, {60.0f, 30.0f}), kEdited);
    EXPECT_EQ(session->mouseDrag(nodes, {70.0f, 20.0f}), kEdited);
    // One append and two moves make one finished edit, reported once.
    EXPECT_EQ(session->mouseUp(), kFinished);
    EXPECT_EQ(session->mouseUp(), kNothing);
    ASSERT_EQ(nodes.size(), 1u);
    // Pixel (70, 20) gives x = (70 - 50) / 50 = 0.4 and z = (20 - 50) / 50 = -0.6, so a smaller
    // pixel y means a smaller z.
    expectNear(nodes[0].position, {0.4f, 0.0f, -0.6f});
}

TEST_F(TrajectoryEditSessionTest, PressingANodeSelectsAndDragsIt)
{
    click({{25.0f, 50.0f}, {75.0f, 50.0f}});
    // The top view has no height axis, so a height is set directly to see whether a drag preserves
    // it.
    nodes[0].position.y = 0.4f;

    // The press is about 2.8 px off the node at (25, 50) and still hits it instead of appending a
    // third node.
    EXPECT_EQ(session->mouseDown(nodes, {27.0f, 52.0f}, false), kRepaintOnly);
    EXPECT_EQ(session->getSelectedNode(), std::optional<std::size_t>{0});
    // The node goes to the pointer itself. The small offset of the press is not kept, or x would
    // end at -0.54 rather than -0.5.
    EXPECT_EQ(session->mouseDrag(nodes, {25.0f, 75.0f}), kEdited);
    EXPECT_EQ(session->mouseUp(), kFinished);
    expectNear(nodes[0].position, {-0.5f, 0.4f, 0.5f}); // height kept
    // Moving a node also recomputes its neighbour's automatic handle, a third of the way to node
    // 0: x = 0.5 - 1/3 and z = 0.5 / 3. Its height stays that of its own node, 0, although node 0
    // is at 0.4.
    expectNear(nodes[1].handleIn, {0.1667f, 0.0f, 0.1667f});

    // Selecting without moving is no edit.
    EXPECT_EQ(session->mouseDown(nodes, {75.0f, 50.0f}, false), kRepaintOnly);
    EXPECT_EQ(session->mouseUp(), kNothing);
}

TEST_F(TrajectoryEditSessionTest, DraggingAHandleOfTheSelectedNodeCustomisesIt)
{
    click({{50.0f, 50.0f}, {80.0f, 50.0f}}); // node 0's out handle at (60, 50), node 1's in handle at (70, 50)
    click({{50.0f, 50.0f}});                 // select node 0
    ASSERT_EQ(session->getSelectedNode(), std::optional<std::size_t>{0});

    // A press on the handle alone is no edit.
    EXPECT_EQ(session->mouseDown(nodes, {61.0f, 51.0f}, false), kNothing);
    EXPECT_TRUE(session->isDragging());
    EXPECT_EQ(session->mouseUp(), kNothing);

    session->mouseDown(nodes, {60.0f, 50.0f}, false);
    EXPECT_EQ(session->mouseDrag(nodes, {60.0f, 90.0f}), kEdited);
    EXPECT_EQ(session->mouseUp(), kFinished);
    // Pixel (60, 90) is (0.2, 0.8) on the floor. The node itself must stay where it was.
    expectNear(nodes[0].handleOut, {0.2f, 0.0f, 0.8f});
    EXPECT_TRUE(nodes[0].handleOutCustomised);
    expectNear(nodes[0].position, {0.0f, 0.0f, 0.0f});

    // The in handle of a selected middle node is dragged as mode 3.
    click({{80.0f, 50.0f}});
    session->mouseDown(nodes, {70.0f, 50.0f}, false);
    session->mouseDrag(nodes, {70.0f, 10.0f});
    session->mouseUp();
    expectNear(nodes[1].handleIn, {0.4f, 0.0f, -0.8f});
    EXPECT_TRUE(nodes[1].handleInCustomised);
}

TEST_F(TrajectoryEditSessionTest, HandleOfTheSelectedNodeWinsOverANodeUnderIt)
{
    // Node 1 lies at x = 0.3, and a third of that puts the handle at 0.1, which is pixel 55.
    click({{50.0f, 50.0f}, {65.0f, 50.0f}}); // node 0's out handle at (55, 50)
    click({{50.0f, 50.0f}});
    // (57, 50) is 2 px from the handle, 7 px from node 0 and 8 px from node 1.
    EXPECT_EQ(session->mouseDown(nodes, {57.0f, 50.0f}, false), kNothing);
    session->mouseDrag(nodes, {50.0f, 80.0f});
    session->mouseUp();
    expectNear(nodes[0].handleOut, {0.0f, 0.0f, 0.6f});
    // Had the press taken node 1 instead, the drag would have moved it away from 0.3.
    expectNear(nodes[1].position, {0.3f, 0.0f, 0.0f});
    EXPECT_EQ(session->getSelectedNode(), std::optional<std::size_t>{0});
}

TEST_F(TrajectoryEditSessionTest, ShiftClickOnAHandleResetsIt)
{
    click({{50.0f, 50.0f}, {80.0f, 50.0f}});
    click({{50.0f, 50.0f}});
    session->mouseDown(nodes, {60.0f, 50.0f}, false);
    session->mouseDrag(nodes, {60.0f, 90.0f});
    session->mouseUp();

    EXPECT_EQ(session->mouseDown(nodes, {60.0f, 90.0f}, true), kEdited);
    EXPECT_EQ(session->mouseUp(), kFinished);
    // The reset puts the handle back at the computed third of the way to node 1, 0.6 / 3 = 0.2.
    // The customised flag must clear with it.
    expectNear(nodes[0].handleOut, {0.2f, 0.0f, 0.0f});
    EXPECT_FALSE(nodes[0].handleOutCustomised);
    EXPECT_EQ(nodes.size(), 2u);
}

TEST_F(TrajectoryEditSessionTest, ShiftClickOnANodeRemovesIt)
{
    click({{25.0f, 50.0f}, {50.0f, 50.0f}, {75.0f, 50.0f}});
    EXPECT_EQ(session->mouseDown(nodes, {50.0f, 50.0f}, true), kEdited);
    EXPECT_FALSE(session->getSelectedNode().has_value());
    EXPECT_FALSE(session->isDragging());
    // A drag after the removal moves nothing.
    EXPECT_EQ(session->mouseDrag(nodes, {10.0f, 10.0f}), kNothing);
    // The removal was reported as a change by the press, and the release still has to close that
    // edit although no drag is running.
    EXPECT_EQ(session->mouseUp(), kFinished);
    ASSERT_EQ(nodes.size(), 2u);
    // The former ends are now neighbours, so the handle is recomputed over the longer gap: -0.5 +
    // 1/3 = -0.1667.
    expectNear(nodes[0].handleOut, {-0.1667f, 0.0f, 0.0f});

    // Shift-clicking the only node left empties the path.
    click({{25.0f, 50.0f}}, true);
    click({{75.0f, 50.0f}}, true);
    EXPECT_TRUE(nodes.empty());
}

TEST_F(TrajectoryEditSessionTest, ShiftClickOnEmptySpaceDoesNothing)
{
    click({{25.0f, 50.0f}});
    EXPECT_EQ(session->mouseDown(nodes, {80.0f, 80.0f}, true), kNothing);
    EXPECT_EQ(session->mouseDrag(nodes, {90.0f, 90.0f}), kNothing);
    EXPECT_EQ(session->mouseUp(), kNothing);
    EXPECT_EQ(nodes.size(), 1u);
}

TEST_F(TrajectoryEditSessionTest, DisablingEndsTheDragAndReportsAPendingEdit)
{
    session->mouseDown(nodes, {50.0f, 50.0f}, false);
    session->mouseDrag(nodes, {60.0f, 60.0f});
    // The append and the move were already reported as changes, so this result carries just the
    // finish that mouseUp would have given, plus a repaint for the lost selection.
    EXPECT_EQ(session->setEnabled(false), (TrajectoryEditResult{false, true, true}));
    EXPECT_FALSE(session->getSelectedNode().has_value());
    EXPECT_FALSE(session->isDragging());
    EXPECT_EQ(session->setEnabled(false), kNothing);

    // While disabled the mouse changes nothing.
    const std::vector<TrajectoryNode> before = nodes;
    EXPECT_EQ(session->mouseDown(nodes, {20.0f, 20.0f}, false), kNothing);
    EXPECT_EQ(session->mouseDown(nodes, {60.0f, 60.0f}, true), kNothing);
    EXPECT_EQ(session->mouseDrag(nodes, {30.0f, 30.0f}), kNothing);
    EXPECT_EQ(session->mouseUp(), kNothing);
    EXPECT_EQ(nodes, before);

    EXPECT_EQ(session->setEnabled(true), kRepaintOnly);
    EXPECT_EQ(session->setEnabled(true), kNothing);
    // Disabling with nothing pending only repaints.
    EXPECT_EQ(session->setEnabled(false), kRepaintOnly);
}

TEST_F(TrajectoryEditSessionTest, ClearingCommitsAtOnceEvenWhileDisabled)
{
    EXPECT_EQ(session->clearNodes(nodes), kNothing);
    session->mouseDown(nodes, {50.0f, 50.0f}, false);
    // All three flags come in one result, because a clear is a complete edit with no release to
    // wait for.
    EXPECT_EQ(session->clearNodes(nodes), (TrajectoryEditResult{true, true, true}));
    EXPECT_TRUE(nodes.empty());
    EXPECT_FALSE(session->getSelectedNode().has_value());
    EXPECT_FALSE(session->isDragging());
    // The append before the clear is not reported a second time.
    EXPECT_EQ(session->mouseUp(), kNothing);

    click({{50.0f, 50.0f}});
    session->setEnabled(false);
    EXPECT_EQ(session->clearNodes(nodes), (TrajectoryEditResult{true, true, true}));
    EXPECT_TRUE(nodes.empty());
}

TEST_F(TrajectoryEditSessionTest, ReplacedNodesDropTheDragAndAStaleSelection)
{
    click({{25.0f, 50.0f}, {50.0f, 50.0f}, {75.0f, 50.0f}});
    session->mouseDown(nodes, {75.0f, 50.0f}, false);
    session->mouseDrag(nodes, {75.0f, 60.0f});

    // The model hands the view a shorter list: selection 2 no longer exists.
    nodes.resize(2);
    // The session is told after the list has changed, so it can compare its selected index 2 with
    // the new size 2 and drop it.
    EXPECT_EQ(session->nodesReplaced(nodes), kRepaintOnly);
    EXPECT_FALSE(session->isDragging());
    EXPECT_FALSE(session->getSelectedNode().has_value());
    EXPECT_EQ(session->mouseUp(), kNothing); // the dropped drag is not committed

    click({{50.0f, 50.0f}});
    EXPECT_EQ(session->nodesReplaced(nodes), kRepaintOnly);
    // Index 1 still exists in a list of two, so the selection survives the replacement.
    EXPECT_EQ(session->getSelectedNode(), std::optional<std::size_t>{1});
}

TEST_F(TrajectoryEditSessionTest, DragOnAListShorterThanTheSelectionIsIgnored)
{
    click({{25.0f, 50.0f}, {75.0f, 50.0f}});
    session->mouseDown(nodes, {75.0f, 50.0f}, false);
    // One copy of node 0, so the dragged index 1 is out of range. The session must check its index
    // against the list passed in, not the one it was pressed on.
    std::vector<TrajectoryNode> other(1, nodes[0]);
    EXPECT_EQ(session->mouseDrag(other, {10.0f, 10.0f}), kNothing);
    EXPECT_EQ(other.size(), 1u);
    EXPECT_FALSE(session->selectedNodeHasHandle(other, false));
}

TEST_F(TrajectoryEditSessionTest, ReportsWhichHandlesTheSelectedNodeHas)
{
    EXPECT_FALSE(session->selectedNodeHasHandle(nodes, true));
    click({{25.0f, 50.0f}, {50.0f, 50.0f}, {75.0f, 50.0f}});
    click({{50.0f, 50.0f}});
    // The flag picks the handle: true asks for the out handle, false for the in handle. The first
    // node has no in handle and the last no out handle.
    EXPECT_TRUE(session->selectedNodeHasHandle(nodes, true));
    EXPECT_TRUE(session->selectedNodeHasHandle(nodes, false));
    click({{25.0f, 50.0f}});
    EXPECT_TRUE(session->selectedNodeHasHandle(nodes, true));
    EXPECT_FALSE(session->selectedNodeHasHandle(nodes, false));
    click({{75.0f, 50.0f}});
    EXPECT_FALSE(session->selectedNodeHasHandle(nodes, true));
    EXPECT_TRUE(session->selectedNodeHasHandle(nodes, false));
}

// A room file holds no more path nodes than the top view makes: a press on empty space of a full
// path adds nothing and leaves the selection alone, while its nodes can still be moved.
TEST_F(TrajectoryEditSessionTest, AFullPathTakesNoFurtherNode)
{
    TrajectoryEditor editor;
    // Fills the path directly to one short of the limit, without the session selecting anything.
    // The nodes stand in a column at pixel x = 95, well away from the pixels pressed below.
    for (std::size_t i = 0; i < kMaxPathNodes - 1; ++i)
        editor.appendNode(nodes, {0.9f, 0.0f, -0.9f + 1.8f * static_cast<float>(i) / kMaxPathNodes});
    click({{10.0f, 10.0f}});
    ASSERT_EQ(nodes.size(), kMaxPathNodes) << "the last node that fits";
    const auto full = nodes;

    EXPECT_EQ(session->mouseDown(nodes, {30.0f, 20.0f}, false), kNothing);
    EXPECT_EQ(session->mouseUp(), kNothing);
    EXPECT_EQ(nodes, full);
    // The refused press must not clear the selection either, which is still the node added by the
    // click at (10, 10).
    EXPECT_EQ(session->getSelectedNode(), std::optional<std::size_t>{kMaxPathNodes - 1});

    // Pressing a node asks for a repaint even when it is already selected, unlike a press on a
    // handle.
    EXPECT_EQ(session->mouseDown(nodes, {10.0f, 10.0f}, false), kRepaintOnly);
    EXPECT_EQ(session->mouseDrag(nodes, {20.0f, 10.0f}), kEdited);
    EXPECT_EQ(session->mouseUp(), kFinished);
}
