/*
 * Plays mouse events on a motion view in pixels and compares the nodes it then holds with the
 * expected ones, while a recorder collects each curve the view reports as an edit. The editing
 * fixture starts from a straight line of three nodes. Table tests put that curve back with
 * setNodes before each case, which works because setNodes itself reports nothing. The painting
 * fixture builds on the editing one and samples single pixels of the view drawn over a known
 * colour.
 */
#include "editor/views/gesture_editor/motion/MotionComponent.h"

#include "tests/editor/views/gesture_editor/CurveEditorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

// The motion curve editor on its own: the node rules (insertion, the 0.001 gap, the fixed end
// times), the hit square, when an edit is reported, and what it paints. The views are 212 by
// 112 px, so the plot is (6, 6, 200, 100) and node (t, v) sits at (6 + 200 t, 106 - 100 v).
namespace
{
using qv::orvela::MotionComponent;
using qv::orvela::test::CurveMouse;
using qv::orvela::test::EditRecorder;
using qv::orvela::test::expectCurveNodes;
using Nodes = std::vector<juce::Point<float>>;

// NaN compares unequal to everything, itself included, so a NaN that slipped through the view's
// clamping would fail the comparison with the expected 0.
constexpr float kMotionNaN = std::numeric_limits<float>::quiet_NaN();

// Values grow upwards and pixel rows downwards, so (0.5, 0.5) gives (106, 56) and (1, 1) gives
// (206, 6).
juce::Point<float> pixelOf(float t, float v)
{
    return {6.0f + 200.0f * t, 106.0f - 100.0f * v};
}

// The recorder and the mouse are bound to the view, so it has to be declared before them. The
// recorder already listens when the constructor body sets the nodes, yet its count starts at 0
// because setNodes is silent.
class MotionEditing : public ::testing::Test
{
protected:
    MotionEditing()
    {
        view.setSize(212, 112);
        view.setNodes({{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}});
    }

    MotionComponent view;
    EditRecorder edits{view};
    CurveMouse mouse{view};
};

TEST(MotionComponent, SetNodesKeepsTwoOrMoreNodesSortedFromTimeZeroToOne)
{
    struct Case
    {
        const char* what;
        Nodes given;
        Nodes shown;
    };
    // Fewer than two nodes are replaced by the default diagonal, so the single node's value 0.7 is
    // lost. Otherwise the nodes are sorted, the earliest moves to time 0 and the latest to time 1,
    // values are clamped to 0..1, and a NaN becomes 0.
    const Case cases[] = {
        {"none", {}, {{0, 0}, {1, 1}}},
        {"one node", {{0.3f, 0.7f}}, {{0, 0}, {1, 1}}},
        {"ends moved to 0 and 1", {{0.2f, 0.1f}, {0.5f, 0.5f}, {0.9f, 0.8f}}, {{0, 0.1f}, {0.5f, 0.5f}, {1, 0.8f}}},
        {"sorted by time", {{0.9f, 0.8f}, {0.2f, 0.1f}, {0.5f, 0.5f}}, {{0, 0.1f}, {0.5f, 0.5f}, {1, 0.8f}}},
        {"clamped", {{-1.0f, -2.0f}, {0.4f, 3.0f}, {2.0f, 0.5f}}, {{0, 0}, {0.4f, 1}, {1, 0.5f}}},
        {"not a number", {{kMotionNaN, kMotionNaN}, {0.5f, 0.5f}, {1.0f, kMotionNaN}}, {{0, 0}, {0.5f, 0.5f}, {1, 0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        MotionComponent view;
        EditRecorder edits(view);
        view.setNodes(c.given);
        expectCurveNodes(view.getNodes(), c.shown);
        EXPECT_EQ(edits.count(), 0u);
    }
    // A view that was never given nodes shows the same diagonal as one given an empty list.
    EXPECT_EQ(MotionComponent().getNodes(), (Nodes{{0, 0}, {1, 1}}));
}

TEST_F(MotionEditing, AClickOnEmptySpaceInsertsANodeInTimeOrderBetweenTheEnds)
{
    struct Case
    {
        const char* what;
        juce::Point<float> at;
        // Where the new node must stand in the list of four, which also fixes its order among
        // nodes of equal time.
        std::size_t index;
        juce::Point<float> node;
    };
    // Pixel (56, 30) gives time 50 / 200 = 0.25 and value 76 / 100 = 0.76. Pixel (211, 80) would
    // give time 1.025, which is clamped to 1. Each press lies more than 9 px from every node along
    // at least one axis, so none of them grabs a node instead.
    const Case cases[] = {
        {"before the middle node", {56, 30}, 1, {0.25f, 0.76f}},
        {"after the middle node", {156, 90}, 2, {0.75f, 0.16f}},
        {"at the middle node's time, before it", {106, 90}, 1, {0.5f, 0.16f}},
        {"at time 0, still after the first node", {6, 20}, 1, {0.0f, 0.86f}},
        {"right of the plot, still before the last node", {211, 80}, 2, {1.0f, 0.26f}},
        {"below and left of the plot, clamped", {0, 200}, 1, {0.0f, 0.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        view.setNodes({{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}});
        // The fixture lives through the whole loop, so the report of the case before has to be
        // dropped.
        edits.reported.clear();
        mouse.click(c.at.x, c.at.y);
        const auto nodes = view.getNodes();
        // A fatal check, because the indexing below relies on four nodes being there.
        ASSERT_EQ(nodes.size(), 4u);
        EXPECT_NEAR(nodes[c.index].x, c.node.x, 1.0e-5f);
        EXPECT_NEAR(nodes[c.index].y, c.node.y, 1.0e-5f);
        EXPECT_EQ(nodes.front().x, 0.0f);
        EXPECT_EQ(nodes.back().x, 1.0f);
        // The new node is an edit of its own, reported on release even without a drag.
        ASSERT_EQ(edits.count(), 1u);
        EXPECT_EQ(edits.reported.front(), nodes);
    }
}

// A room file holds no more nodes in a curve than the editor makes: a click on empty space of a
// full curve adds nothing and reports nothing, while its nodes can still be dragged.
TEST_F(MotionEditing, AFullCurveTakesNoFurtherNode)
{
    const Nodes full = qv::orvela::test::fullCurve(0.5f);
    view.setNodes(full);
    // The click is at value 0, 50 px below a node at value 0.5, so it counts as empty space and
    // not as a press on a node.
    mouse.click(107, 106);
    EXPECT_EQ(view.getNodes(), full);
    EXPECT_EQ(edits.count(), 0u);

    // The first node sits at (6, 56); dragging it to row 16 raises its value from 0.5 to 0.9.
    mouse.press(6, 56);
    mouse.drag(6, 16);
    mouse.release(6, 16);
    ASSERT_EQ(edits.count(), 1u);
    EXPECT_EQ(view.getNodes().size(), full.size());
}

TEST_F(MotionEditing, ANodeInsertedAtTimeZeroIsKeptApartFromTheFirstByADrag)
{
    // An empty list puts the default diagonal back, leaving time 0 taken by the first node.
    view.setNodes({});
    mouse.click(6, 20);
    ASSERT_EQ(edits.count(), 1u);
    // Insertion alone does not apply the gap: both nodes share time 0 and only their order tells
    // them apart.
    expectCurveNodes(edits.reported.back(), {{0, 0}, {0, 0.86f}, {1, 1}});

    view.setNodes({});
    mouse.press(6, 20);
    // Pixel 0 would be time -0.03. The drag limits it to the first node's time plus 0.001, while
    // the value stays 0.86.
    mouse.drag(0, 20);
    mouse.release(0, 20);
    expectCurveNodes(view.getNodes(), {{0, 0}, {0.001f, 0.86f}, {1, 1}});
}

TEST_F(MotionEditing, ADraggedInnerNodeStaysAThousandthInsideItsNeighboursWhileItsValueFollowsFreely)
{
    struct Case
    {
        const char* what;
        juce::Point<float> to;
        juce::Point<float> node;
    };
    // Pixel 300 would be time 1.47 and is held at 1 - 0.001 = 0.999; pixel -50 is held at 0.001.
    // In the last two cases the time is free and the value is clamped to 0 or 1.
    const Case cases[] = {
        {"past the next node", {300, 56}, {0.999f, 0.5f}},
        {"past the previous node", {-50, 56}, {0.001f, 0.5f}},
        {"below the plot", {146, 200}, {0.7f, 0.0f}},
        {"above the plot", {66, -40}, {0.3f, 1.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        view.setNodes({{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}});
        mouse.dragFromTo(pixelOf(0.5f, 0.5f), c.to);
        expectCurveNodes(view.getNodes(), {{0, 0}, c.node, {1, 1}});
    }
}

TEST_F(MotionEditing, DraggingAnEndNodeChangesOnlyItsValue)
{
    // Pixel x 100 would be time 0.47, but the end nodes ignore it. Rows 31 and 81 give the values
    // 0.75 and 0.25.
    mouse.dragFromTo(pixelOf(0, 0), {100, 31});
    mouse.dragFromTo(pixelOf(1, 1), {100, 81});
    expectCurveNodes(view.getNodes(), {{0, 0.75f}, {0.5f, 0.5f}, {1, 0.25f}});
}

TEST_F(MotionEditing, APressHitsWithinANinePixelSquareAndTheLaterOfTwoCloseNodes)
{
    struct Case
    {
        const char* what;
        juce::Point<float> offset;
        bool hits;
    };
    // The limit of 9 px holds for each axis by itself and includes the edge. The corner at (9, 9)
    // is about 12.7 px away from the node and still hits.
    const Case cases[] = {
        {"corner of the square", {9, 9}, true},
        {"other corner", {-9, -9}, true},
        {"just right of the square", {9.5f, 0}, false},
        {"just below the square", {0, 9.5f}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        view.setNodes({{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}});
        const auto at = pixelOf(0.5f, 0.5f) + c.offset;
        mouse.click(at.x, at.y);
        // A hit on a node released in place changes nothing; a miss adds a node.
        EXPECT_EQ(view.getNodes().size(), c.hits ? 3u : 4u);
    }

    view.setNodes({{0.0f, 0.0f}, {0.5f, 0.5f}, {0.52f, 0.5f}, {1.0f, 1.0f}});
    // The two nodes sit at pixels 106 and 110, and a press at 108 is within reach of both. The
    // later one is taken and goes to the pointer itself: it ends at time (108 - 6) / 200 = 0.51,
    // not at its old 0.52.
    mouse.dragFromTo({108, 56}, {108, 36});
    expectCurveNodes(view.getNodes(), {{0, 0}, {0.5f, 0.5f}, {0.51f, 0.7f}, {1, 1}});
}

TEST_F(MotionEditing, APressAndReleaseOnANodeWithoutMovementReportsNothing)
{
    const auto before = view.getNodes();
    mouse.click(106, 56);
    mouse.press(106, 56);
    // A drag event that leaves the node where it was does not count as an edit, so the release
    // stays silent as well.
    mouse.drag(106, 56);
    mouse.release(106, 56);
    EXPECT_EQ(edits.count(), 0u);
    EXPECT_EQ(view.getNodes(), before);
    EXPECT_FALSE(view.isDragging());
}

TEST_F(MotionEditing, ADragIsReportedOnceOnReleaseAndNeverWhileItMoves)
{
    mouse.press(106, 56);
    // The last step reaches (146, 26), which is time 0.7 and value 0.8.
    for (int step = 1; step <= 100; ++step)
        mouse.drag(106.0f + 0.4f * static_cast<float>(step), 56.0f - 0.3f * static_cast<float>(step));
    EXPECT_TRUE(view.isDragging());
    EXPECT_EQ(edits.count(), 0u);
    mouse.release(146, 26);
    ASSERT_EQ(edits.count(), 1u);
    expectCurveNodes(edits.reported.front(), {{0, 0}, {0.7f, 0.8f}, {1, 1}});
    EXPECT_FALSE(view.isDragging());
}

TEST_F(MotionEditing, ShiftClickRemovesAnInnerNodeAndNothingElse)
{
    struct Case
    {
        const char* what;
        juce::Point<float> at;
        std::size_t nodesLeft;
    };
    // The end nodes hold times 0 and 1 in place, so Shift must not remove them. On empty space it
    // must not insert a node either.
    const Case cases[] = {
        {"inner node", pixelOf(0.5f, 0.5f), 2},
        {"first node", pixelOf(0, 0), 3},
        {"last node", pixelOf(1, 1), 3},
        {"empty space", {60, 30}, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        view.setNodes({{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}});
        edits.reported.clear();
        mouse.press(c.at.x, c.at.y, true);
        mouse.drag(c.at.x + 30, c.at.y + 20); // Shift never starts a drag
        mouse.release(c.at.x + 30, c.at.y + 20);
        EXPECT_EQ(view.getNodes().size(), c.nodesLeft);
        // Two nodes left means the removal happened, and that is the one case with a report.
        EXPECT_EQ(edits.count(), c.nodesLeft == 2 ? 1u : 0u);
        if (c.nodesLeft == 3)
            expectCurveNodes(view.getNodes(), {{0, 0}, {0.5f, 0.5f}, {1, 1}});
    }
}

TEST_F(MotionEditing, SwitchingEditingOffDuringADragEndsItAndReportsTheEditOnce)
{
    mouse.press(106, 56);
    mouse.drag(126, 36);
    // The report comes from this call, with no release. Pixel (126, 36) is time 0.6 and value 0.7.
    view.setEditable(false);
    EXPECT_FALSE(view.isDragging());
    ASSERT_EQ(edits.count(), 1u);
    expectCurveNodes(edits.reported.front(), {{0, 0}, {0.6f, 0.7f}, {1, 1}});

    // The rest of that mouse gesture, and new presses, change nothing while editing is off...
    mouse.drag(150, 20);
    mouse.release(150, 20);
    // Pixel (60, 30) is empty space, where a click would insert a node if editing were on.
    mouse.click(60, 30);
    // ...nor once it is back on, since the drag has ended.
    view.setEditable(true);
    mouse.drag(170, 20);
    mouse.release(170, 20);
    EXPECT_EQ(edits.count(), 1u);
    expectCurveNodes(view.getNodes(), {{0, 0}, {0.6f, 0.7f}, {1, 1}});

    // Switching off a drag that has not moved reports nothing.
    mouse.press(126, 36);
    view.setEditable(false);
    EXPECT_EQ(edits.count(), 1u);
}

TEST_F(MotionEditing, APressBeforeTheLastReleaseEndsTheDragUnderWayFirst)
{
    mouse.press(106, 56);
    mouse.drag(186, 36);
    // A second press with no release in between first finishes the running drag and reports it.
    // The press is 4 px and 6 px from the first node, so it does hit that node.
    mouse.press(10, 100, true); // Shift on the first node: nothing to remove there
    ASSERT_EQ(edits.count(), 1u);
    expectCurveNodes(edits.reported.front(), {{0, 0}, {0.9f, 0.7f}, {1, 1}});
    // The Shift press started no drag, so these events must leave the first node alone.
    mouse.drag(0, 0);
    mouse.release(0, 0);
    mouse.press(186, 36, true); // Shift on the moved node removes it
    // The removal is reported by the press itself; no release has been sent yet.
    EXPECT_EQ(edits.count(), 2u);
    expectCurveNodes(view.getNodes(), {{0, 0}, {1, 1}});
}

TEST_F(MotionEditing, NodesSetDuringADragEndItWithoutAReport)
{
    mouse.press(106, 56);
    mouse.drag(126, 36);
    // New nodes from outside win over the edit under way: the half-done drag is dropped, and the
    // rest of the mouse gesture finds nothing to move or report.
    view.setNodes({{0.0f, 0.2f}, {1.0f, 0.8f}});
    mouse.drag(140, 30);
    mouse.release(140, 30);
    EXPECT_EQ(edits.count(), 0u);
    expectCurveNodes(view.getNodes(), {{0, 0.2f}, {1, 0.8f}});
}

TEST(MotionComponent, AViewWithNoPlotWidthOrHeightMapsEveryPressToZero)
{
    struct Case
    {
        const char* what;
        int w, h;
        juce::Point<float> at;
        juce::Point<float> inserted;
    };
    // A 6 px margin on both sides leaves a 12 px view with a plot of size 0. That axis must give 0
    // rather than divide by zero, while the other axis maps as usual: row 30 still gives 0.76.
    const Case cases[] = {
        {"12 px wide", 12, 112, {100, 30}, {0.0f, 0.76f}},
        {"12 px high", 212, 12, {106, 6}, {0.5f, 0.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        MotionComponent view;
        view.setSize(c.w, c.h);
        CurveMouse(view).click(c.at.x, c.at.y);
        ASSERT_EQ(view.getNodes().size(), 3u);
        EXPECT_NEAR(view.getNodes()[1].x, c.inserted.x, 1.0e-5f);
        EXPECT_NEAR(view.getNodes()[1].y, c.inserted.y, 1.0e-5f);
    }
}

// Painting. The view paints no background: what it leaves shows the colour below.
class MotionPainting : public MotionEditing
{
protected:
    juce::Image paint() { return qv::orvela::test::paintOver(view, background); }
    // The colour expected where something half transparent is drawn on the background.
    juce::Colour over(juce::Colour drawn) const { return qv::orvela::test::over(background, drawn); }

    const juce::Colour background{0xFF101820};
    const juce::Colour trace{0xFFE4ECF4};
    const juce::Colour accent{0xFF7EC8FF};
    const juce::Colour nodeFill{0xFF080B10};
};

TEST_F(MotionPainting, DrawsTheCurveAndItsNodesOverWhatLiesBelow)
{
    // A flat curve whose 1.5 px line covers pixel row 55 completely.
    view.setNodes({{0.0f, 0.505f}, {0.5f, 0.505f}, {1.0f, 0.505f}});
    // Value 0.505 puts the line's centre at 106 - 50.5 = 55.5, the middle of row 55, so it spans
    // 54.75 to 56.25. That full cover lets the trace colour be compared exactly.
    auto image = paint();
    EXPECT_EQ(image.getPixelAt(56, 55), trace);
    EXPECT_EQ(image.getPixelAt(156, 55), trace);
    // Column 105 lies inside the middle node at x = 106, whose fill hides the line.
    EXPECT_EQ(image.getPixelAt(105, 55), nodeFill);
    EXPECT_EQ(image.getPixelAt(56, 80), background);
    EXPECT_EQ(image.getPixelAt(1, 1), background);
    EXPECT_EQ(image.getPixelAt(210, 110), background);

    mouse.press(106, 55.5f); // the node being dragged is filled with the accent
    image = paint();
    // The press is enough to mark the node, without any movement; the first node keeps the normal
    // fill.
    EXPECT_EQ(image.getPixelAt(105, 55), accent);
    EXPECT_EQ(image.getPixelAt(5, 55), nodeFill);
}

TEST_F(MotionPainting, DrawsAReferenceLineAtEachPathNodePositionRightOfItsNumber)
{
    view.setNodes({{0.0f, 0.9f}, {1.0f, 0.9f}});
    // Position 0.25 lies on row 81.
    view.setReferenceLines({0.25f, 1.5f});
    const auto image = paint();
    const juce::Colour line{0xFF27303E};
    EXPECT_EQ(image.getPixelAt(150, 81), line);
    EXPECT_EQ(image.getPixelAt(25, 81), line);
    // The rows on either side stay clear, so the line is exactly one pixel thick.
    EXPECT_EQ(image.getPixelAt(150, 80), background);
    EXPECT_EQ(image.getPixelAt(150, 82), background);
    EXPECT_EQ(image.getPixelAt(22, 81), background); // between the number's box and the line
    EXPECT_EQ(image.getPixelAt(150, 6), line);       // 1.5 clamped to the top of the plot
}

TEST_F(MotionPainting, DrawsThePlayheadOnlyWhileItIsVisible)
{
    view.setNodes({{0.0f, 0.9f}, {1.0f, 0.9f}});
    view.setPlayheadPosition(0.25f);
    // Setting a position must not show the playhead by itself.
    EXPECT_EQ(paint().getPixelAt(55, 60), background);

    view.setPlayheadVisible(true);
    const auto image = paint();
    // The playhead is the accent at about half opacity, so the expected colour is a blend and is
    // compared with a tolerance. Position 0.25 lies at x = 56, and the columns on both sides of
    // that edge are sampled.
    const auto playhead = over(accent.withAlpha(static_cast<juce::uint8>(128)));
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(55, 60), playhead));
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(56, 100), playhead));
    EXPECT_EQ(image.getPixelAt(59, 60), background);
}

TEST_F(MotionPainting, DrawsTheWaveformBehindTheCurve)
{
    view.setNodes({{0.0f, 0.9f}, {1.0f, 0.9f}});
    // Two samples of 0.01: a 1 px line through the plot's middle, covering pixel row 55.
    view.setWaveform({{0.01f, 0.01f}});
    auto image = paint();
    const auto wave = over(juce::Colour(0xFF3FB0D8).withAlpha(static_cast<juce::uint8>(76)));
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(100, 55), wave));
    EXPECT_EQ(image.getPixelAt(100, 45), background);

    // An empty waveform takes the old one away rather than leaving it on show.
    view.setWaveform({});
    image = paint();
    EXPECT_EQ(image.getPixelAt(100, 55), background);
}
} // namespace
