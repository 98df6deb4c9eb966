// The elevation view on its own: its plot area, how its mouse gestures move and remove nodes
// and when they report, and what it paints.
#include "editor/views/gesture_editor/elevation/ElevationComponent.h"

#include "tests/editor/views/gesture_editor/path_view/PathViewTestSupport.h"
#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using qv::orvela::ElevationComponent;
using qv::orvela::ElevationNode;
using qv::test::ElevationTraits;
using qv::test::pixelAt;

// In a 301 x 121 view the plot is (0, 5.5, 301, 110): x lands at 150.5 + 150.5 x and the height
// at 60.5 - 55 y. kx and ky land on pixel centres: the fixture's three nodes lie on the row
// y = 38.5 at x = 78.5, 150.5 and 222.5 (ElevationTraits).
constexpr float kx = ElevationTraits::kx;
constexpr float ky = ElevationTraits::ky;

// Both handles start at the node's own x and z. The handle checks below count on this when they
// expect an untouched handle at -0.6.
ElevationNode node(float x, float y, float z = 0.4f)
{
    return ElevationTraits::node(x, y, z);
}

class ElevationComponentTest : public qv::test::PathViewFixture<ElevationTraits>
{
protected:
    // A reference to the component that the fixture owns; the base class is constructed first, so
    // the pointer is already set here.
    ElevationComponent& view = *owned;
    const juce::Point<float> pixel1 = node1, pixel2 = node2, pixel3 = node3;
};

using ElevationComponentPainting = ElevationComponentTest;

// A frame width of 0 means no frame, and one as wide as the view or wider changes nothing. A
// narrower one is centred: (301 - 200) / 2 = 50.5. The 5.5 px margins above and below take 11 px,
// so a view 8 px high gets a plot of height 0, not -3.
TEST_F(ElevationComponentTest, PlotSpansTheWidthUnlessANarrowerFrameIsAsked)
{
    const struct
    {
        int height;
        float frameWidth;
        juce::Rectangle<float> plot;
    } cases[] = {
        {121, 0.0f, {0.0f, 5.5f, 301.0f, 110.0f}},   {121, 200.0f, {50.5f, 5.5f, 200.0f, 110.0f}},
        {121, 301.0f, {0.0f, 5.5f, 301.0f, 110.0f}}, {121, 420.0f, {0.0f, 5.5f, 301.0f, 110.0f}},
        {8, 0.0f, {0.0f, 5.5f, 301.0f, 0.0f}},
    };
    for (const auto& c : cases)
    {
        view.setSize(301, c.height);
        view.setFrameWidth(c.frameWidth);
        EXPECT_EQ(view.getPlotArea(), c.plot) << c.height << " px high, frame " << c.frameWidth;
    }
    // The last case left the view 8 px high, so the height has to be restored before node pixels
    // are read.
    view.setSize(301, 121);
    view.setFrameWidth(200.0f);
    const auto pixels = view.getNodePixelPositions();
    ASSERT_EQ(pixels.size(), 3u);
    // The narrower frame scales x by half its width, 100 instead of 150.5, while the row stays at
    // 38.5 because the height scale does not depend on it.
    EXPECT_FLOAT_EQ(pixels[2].x, 150.5f + 100.0f * kx);
    EXPECT_FLOAT_EQ(pixels[2].y, 38.5f);
}

TEST_F(ElevationComponentTest, DragMovesTheNodeAcrossAndUpAndReportsOnceOnRelease)
{
    const struct
    {
        juce::Point<float> target;
        float x, y;
    } cases[] = {
        {{180.6f, 33.0f}, 30.1f / 150.5f, 0.5f},
        {{400.0f, -50.0f}, 1.0f, 1.0f},   // past the top right: stops at the edges
        {{-30.0f, 200.0f}, -1.0f, -1.0f}, // past the bottom left
    };
    for (const auto& c : cases)
    {
        // The previous round moved the middle node and counted a report, so both the path and the
        // recorder start afresh for each target.
        view.setNodes({node(-kx, ky), node(0.0f, ky), node(kx, ky)});
        recorder = {};
        mouse.dragInSteps(pixel2, c.target, 10);
        EXPECT_TRUE(view.isDragging());
        EXPECT_EQ(recorder.ended, 0);
        mouse.release(c.target);
        EXPECT_EQ(recorder.ended, 1);
        EXPECT_FALSE(view.isDragging());
        const auto& moved = view.getNodes()[1];
        EXPECT_NEAR(moved.x, c.x, 1.0e-5f);
        EXPECT_NEAR(moved.y, c.y, 1.0e-5f);
        EXPECT_FLOAT_EQ(moved.z, 0.4f) << "the depth is not touched";
    }
}

// The two nodes differ only in depth, which this view does not show, so they share one pixel. The
// press must take index 0 alone: it drops to height 0 while the other stays at 0.4.
TEST_F(ElevationComponentTest, OverlappingNodesGiveTheLowerIndexToAPress)
{
    view.setNodes({node(0.0f, ky, 0.1f), node(0.0f, ky, 0.9f)});
    mouse.dragInSteps(pixel2, {150.5f, 60.5f}, 3);
    mouse.release({150.5f, 60.5f});
    EXPECT_FLOAT_EQ(view.getNodes()[0].y, 0.0f);
    EXPECT_FLOAT_EQ(view.getNodes()[1].y, ky);
}

TEST_F(ElevationComponentTest, AutomaticHandlesAreReAimedAndHandPlacedOnesSlideAlong)
{
    // The handles start on their nodes, so a handle found a third of the way to a neighbour can
    // only have been placed by the drag.
    view.setNodes({node(-0.6f, 0.0f, -0.3f), node(0.0f, 0.0f, 0.3f), node(0.6f, 0.0f, 0.9f)});
    mouse.dragInSteps({150.5f, 60.5f}, {150.5f + 150.5f * 0.3f, 60.5f}, 4);
    mouse.release({150.5f + 150.5f * 0.3f, 60.5f});
    {
        const auto& n = view.getNodes();
        EXPECT_NEAR(n[1].x, 0.3f, 1.0e-5f);
        // Node 2 now at (0.3, 0.3): its handles and the neighbours' facing ones a third of the way.
        EXPECT_NEAR(n[1].handleInX, 0.3f + (-0.6f - 0.3f) / 3.0f, 1.0e-5f);
        EXPECT_NEAR(n[1].handleInZ, 0.3f + (-0.3f - 0.3f) / 3.0f, 1.0e-5f);
        EXPECT_NEAR(n[1].handleOutX, 0.3f + (0.6f - 0.3f) / 3.0f, 1.0e-5f);
        EXPECT_NEAR(n[0].handleOutX, -0.6f + (0.3f + 0.6f) / 3.0f, 1.0e-5f);
        EXPECT_NEAR(n[0].handleOutZ, -0.3f + (0.3f + 0.3f) / 3.0f, 1.0e-5f);
        EXPECT_NEAR(n[2].handleInX, 0.6f + (0.3f - 0.6f) / 3.0f, 1.0e-5f);
        EXPECT_FLOAT_EQ(n[0].handleInX, -0.6f) << "handles not next to the node keep their place";
    }

    // Customised handles keep their offset from the node instead: moved by 0.3, they go from -0.2
    // to 0.1 and from 0.25 to 0.55, and the flags stay set.
    auto custom = node(0.0f, 0.0f, 0.3f);
    custom.handleInX = -0.2f;
    custom.handleOutX = 0.25f;
    custom.handleInCustomised = custom.handleOutCustomised = true;
    view.setNodes({node(-0.6f, 0.0f, -0.3f), custom, node(0.6f, 0.0f, 0.9f)});
    mouse.dragInSteps({150.5f, 60.5f}, {150.5f + 150.5f * 0.3f, 60.5f}, 4);
    mouse.release({150.5f + 150.5f * 0.3f, 60.5f});
    const auto& n = view.getNodes();
    EXPECT_NEAR(n[1].handleInX, 0.1f, 1.0e-5f);
    EXPECT_NEAR(n[1].handleOutX, 0.55f, 1.0e-5f);
    EXPECT_FLOAT_EQ(n[1].handleInZ, 0.3f);
    EXPECT_TRUE(n[1].handleInCustomised && n[1].handleOutCustomised);
}

TEST_F(ElevationComponentTest, ShiftClickRemovesANodeAndReportsAtOnce)
{
    // The handles at -0.9 and 0.95 face away from the removed node and must survive. The one at
    // 0.5 faces it, so it is placed anew even though it was customised.
    auto outer = node(-0.6f, 0.0f);
    outer.handleInX = -0.9f;
    auto middle = node(0.0f, 0.0f);
    auto last = node(0.6f, 0.0f, -0.2f);
    last.handleOutX = 0.95f;
    last.handleInX = 0.5f;
    last.handleInCustomised = true;
    view.setNodes({outer, middle, last});

    mouse.click({150.5f, 60.5f}, true);

    EXPECT_EQ(recorder.ended, 1);
    // The size noted at the report shows that the node is already gone when listeners are called.
    EXPECT_EQ(recorder.sizeAtEnd, 2u);
    const auto& n = view.getNodes();
    ASSERT_EQ(n.size(), 2u);
    // The new neighbours face each other at a third and two thirds, made automatic again.
    EXPECT_NEAR(n[0].handleOutX, -0.6f + 1.2f / 3.0f, 1.0e-5f);
    EXPECT_NEAR(n[0].handleOutZ, 0.4f - 0.6f / 3.0f, 1.0e-5f);
    EXPECT_NEAR(n[1].handleInX, -0.6f + 2.4f / 3.0f, 1.0e-5f);
    EXPECT_NEAR(n[1].handleInZ, 0.4f - 1.2f / 3.0f, 1.0e-5f);
    EXPECT_FALSE(n[1].handleInCustomised);
    EXPECT_FLOAT_EQ(n[0].handleInX, -0.9f) << "outer handles are unchanged";
    EXPECT_FLOAT_EQ(n[1].handleOutX, 0.95f);

    view.setNodes({node(0.0f, 0.0f)});
    mouse.click({150.5f, 60.5f}, true);
    EXPECT_TRUE(view.getNodes().empty()) << "the only node goes too";
    // The recorder was not reset, so this is the second removal's report on top of the first.
    EXPECT_EQ(recorder.ended, 2);
}

// Replacing the path in mid-drag leaves the button down. The moves and the release that follow
// must neither grab the new node nor report the abandoned change.
TEST_F(ElevationComponentTest, SetNodesEndsADragAndForgetsItsChange)
{
    mouse.dragInSteps(pixel2, {150.5f, 20.0f}, 5);
    view.setNodes({node(0.0f, 0.0f)});
    EXPECT_FALSE(view.isDragging());
    mouse.drag({150.5f, 10.0f});
    mouse.release({150.5f, 10.0f});
    EXPECT_EQ(recorder.ended, 0);
    EXPECT_FLOAT_EQ(view.getNodes()[0].y, 0.0f);
}

// Each sample point is chosen to hit one thing: x = 20 is clear of the head and the nodes, and x =
// 114 lies between the nodes at 78.5 and 150.5, where the path runs level.
TEST_F(ElevationComponentPainting, EarLevelPathNodesAndTheDraggedNode)
{
    auto image = paint();
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(image, 20.0f, 60.5f), juce::Colour(0xFF27303E))) << "ear level";
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(image, 150.5f, 60.5f), juce::Colour(0xFF28313F))) << "listener's head";
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(image, 114.0f, 38.5f), juce::Colour(0xFFE4ECF4), 6)) << "path";
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(image, pixel2.x, pixel2.y), juce::Colour(0xFF080B10)));
    EXPECT_EQ(pixelAt(image, 20.0f, 20.0f).getAlpha(), 0) << "no background of its own";

    // A press without any movement is enough to highlight the node, and the view has to be painted
    // again to see it.
    mouse.press(pixel2);
    image = paint();
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(image, pixel2.x, pixel2.y), juce::Colour(0xFF7EC8FF)));
}

} // namespace
