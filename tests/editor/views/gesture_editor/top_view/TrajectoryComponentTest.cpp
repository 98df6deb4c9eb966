// The trajectory top view on its own: what its mouse gestures tell its listeners, how it follows
// the room and editing state, and what it paints.
#include "editor/views/gesture_editor/top_view/TrajectoryComponent.h"

#include "editor/shell/EditorPalette.h"
#include "logic/factory/Factory.h"
#include "tests/editor/views/gesture_editor/path_view/PathViewTestSupport.h"
#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using qv::orvela::TrajectoryComponent;
using qv::test::pixelAt;
using qv::test::TopViewTraits;

// The fixture's three nodes lie on the row y = 246.5 at x = 78.5, 150.5 and 222.5
// (TopViewTraits); kNode is 72 px of normalised distance.
constexpr float kNode = TopViewTraits::k;
// The panel behind the path; finding it at a pixel means nothing has been drawn there.
const juce::Colour inset = qv::orvela::EditorPalette::inset;
// Marks the selected node and its handles, so the tests read the selection from the picture by
// looking for it.
const juce::Colour accent{0xFF7EC8FF};
const juce::Colour pathColour{0xFFE4ECF4};

class TrajectoryComponentTest : public qv::test::PathViewFixture<TopViewTraits>
{
protected:
    // Bound once the base class has made the view, and valid for as long as the base keeps it.
    TrajectoryComponent& view = *owned;
};

using TrajectoryComponentPainting = TrajectoryComponentTest;

TEST_F(TrajectoryComponentTest, ClickOutcomesDependOnWhatIsHitAndOnShift)
{
    // Each row holds one click and the expected node count and notifications. A click that edits
    // gives exactly one change and one end; one that only selects, or hits nothing with Shift
    // held, gives neither.
    const struct
    {
        const char* what;
        juce::Point<float> point;
        bool shift;
        std::size_t nodesAfter;
        int changed;
        int ended;
    } cases[] = {
        {"a node selects it and reports nothing", {150.5f, 246.5f}, false, 3, 0, 0},
        {"empty space appends a node", {150.5f, 84.0f}, false, 4, 1, 1},
        {"shift on a node removes it", {150.5f, 246.5f}, true, 2, 1, 1},
        {"shift on empty space does nothing", {150.5f, 84.0f}, true, 3, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        view.setNodes(TopViewTraits::threeNodes());
        // Clears the counts of the previous row. The assignment keeps the recorder's address, so
        // it stays registered with the view.
        recorder = {};
        mouse.click(c.point, c.shift);
        EXPECT_EQ(view.getNodes().size(), c.nodesAfter);
        EXPECT_EQ(recorder.changed, c.changed);
        EXPECT_EQ(recorder.ended, c.ended);
    }
}

TEST_F(TrajectoryComponentTest, DragReportsEveryStepAsAChangeAndTheEndOnceOnRelease)
{
    // The way is 122.5 px, so each step moves the node by 1.225 px and every one of the 100 is a
    // real change.
    mouse.dragInSteps(node2, {150.5f, 124.0f}, 100);

    EXPECT_EQ(recorder.changed, 100);
    EXPECT_EQ(recorder.ended, 0);
    EXPECT_TRUE(view.isDragging());
    // The node already follows the mouse inside the view while the edit is still open.
    EXPECT_NEAR(view.getNodePixelPositions()[1].y, 124.0f, 1.0e-3f);

    mouse.release({150.5f, 124.0f});

    EXPECT_EQ(recorder.ended, 1);
    EXPECT_FALSE(view.isDragging());
}

TEST_F(TrajectoryComponentTest, SwitchingEditingOffDuringADragEndsTheEditOnce)
{
    mouse.dragInSteps(node2, {150.5f, 224.0f}, 5);

    // Has to close the open edit itself, because the release that would normally do so is ignored
    // once editing is off.
    view.setEditable(false);

    EXPECT_EQ(recorder.ended, 1);
    EXPECT_FALSE(view.isDragging());
    EXPECT_FALSE(view.getClearButton().isEnabled());
    // The rest of the interrupted drag, then a fresh click on empty space that would append a
    // fourth node if editing were on.
    mouse.drag({150.5f, 144.0f});
    mouse.release({150.5f, 144.0f});
    mouse.click({150.5f, 84.0f});
    EXPECT_EQ(recorder.ended, 1) << "nothing is reported twice, and nothing is edited while off";
    EXPECT_EQ(recorder.changed, 5);
    EXPECT_EQ(view.getNodes().size(), 3u);

    view.setEditable(true);
    EXPECT_TRUE(view.getClearButton().isEnabled());
}

TEST_F(TrajectoryComponentTest, ClearReportsAtOnceAndNothingWhenAlreadyEmpty)
{
    // There is no drag to finish here, so one call reports both the change and its end.
    view.clearNodes();
    EXPECT_TRUE(view.getNodes().empty());
    EXPECT_EQ(recorder.changed, 1);
    EXPECT_EQ(recorder.ended, 1);

    // The path is already empty, so nothing changes and the counts stay where they were.
    view.clearNodes();
    EXPECT_EQ(recorder.changed, 1);
    EXPECT_EQ(recorder.ended, 1);
}

TEST_F(TrajectoryComponentTest, SetNodesNeverNotifiesEndsADragAndDropsASelectionPastTheEnd)
{
    // The press selects the third node, at index 2, and leaves its drag open.
    mouse.dragInSteps(node3, {240.0f, 264.0f}, 3);
    const int changedBefore = recorder.changed;

    // The new path has only indices 0 and 1, so both the selection and the drag point past its
    // end. The drag events that follow must neither touch a node nor report anything.
    view.setNodes({TopViewTraits::straight(-kNode, kNode), TopViewTraits::straight(0.0f, kNode)});
    mouse.drag({260.0f, 284.0f});
    mouse.release({260.0f, 284.0f});

    EXPECT_EQ(recorder.changed, changedBefore);
    EXPECT_EQ(recorder.ended, 0) << "the change under way is dropped, not reported";
    EXPECT_FALSE(view.isDragging());
    const auto image = paint();
    // In a check that a colour is absent, a larger tolerance is the stricter one, since it also
    // rules out shades close to the accent.
    EXPECT_FALSE(qv::test::coloursNear(pixelAt(image, node1.x, node1.y), accent, 10)) << "no node is selected";
    EXPECT_FALSE(qv::test::coloursNear(pixelAt(image, node2.x, node2.y), accent, 10));

    // Handing the view what it already holds keeps both nodes and still tells no one.
    view.setNodes(view.getNodes());
    EXPECT_EQ(view.getNodes().size(), 2u);
    EXPECT_EQ(recorder.changed, changedBefore);
}

TEST_F(TrajectoryComponentTest, AListenerAddedTwiceHearsOnce)
{
    // The fixture has registered this recorder already, so this is the second time.
    view.addListener(&recorder);
    view.clearNodes();
    EXPECT_EQ(recorder.ended, 1);
}

TEST_F(TrajectoryComponentTest, FootprintFollowsTheRoomAndTellsTheFrameAfterwards)
{
    // The longer side of the room gets 289 px and the other its share: 3 by 6 gives 289 * 3 / 6 =
    // 144.5 px of width, while 6 by 3 keeps all 289.
    const struct
    {
        float width, depth, frameWidth;
    } cases[] = {
        {6.0f, 3.0f, 289.0f}, {3.0f, 6.0f, 144.5f}, {0.0f, 4.0f, 289.0f}, // a room without a width is drawn square
    };
    for (const auto& c : cases)
    {
        // No width can be negative, so a value still at -1 shows that the callback never ran.
        float seen = -1.0f;
        // The width is read inside the callback, so the check passes only if the new footprint is
        // in place before the frame is told. Reading it after setFootprint would not show the
        // order.
        view.onFrameChanged = [&] { seen = view.getFrameWidth(); };
        view.setFootprint(c.width, c.depth);
        EXPECT_FLOAT_EQ(seen, c.frameWidth) << c.width << " x " << c.depth;
    }
}

TEST_F(TrajectoryComponentTest, ButtonsSitInTheTopRightCorner)
{
    view.setSize(371, 571);
    // The numbers follow from the width: 371 - 6 - 22 = 343 for Clear, and 343 - 4 - 22 = 317 for
    // the toggle, which is 4 px to its left.
    EXPECT_EQ(view.getClearButton().getBounds(), juce::Rectangle<int>(343, 6, 22, 18));
    EXPECT_EQ(view.getWaveformToggle().getBounds(), juce::Rectangle<int>(317, 6, 22, 18));
    EXPECT_TRUE(view.getWaveformToggle().getToggleState());
}

TEST_F(TrajectoryComponentTest, NoButtonCoversTheFootprintAtAnySizeOrRoomShape)
{
    // The gesture editor's top view (371 x 335 in the edit view), this fixture's size, a tall,
    // a wide, a small and a degenerate view; rooms square, wide, deep and without a size.
    const juce::Point<int> sizes[] = {{371, 335}, {301, 325}, {371, 571}, {600, 200},
                                      {120, 90},  {60, 40},   {20, 20},   {0, 0}};
    const juce::Point<float> rooms[] = {{6.0f, 5.0f}, {1.0f, 1.0f}, {12.0f, 3.0f}, {3.0f, 12.0f}, {0.0f, 0.0f}};
    for (const auto& size : sizes)
        for (const auto& room : rooms)
        {
            SCOPED_TRACE(::testing::Message()
                         << size.x << " x " << size.y << " px, room " << room.x << " x " << room.y);
            // Size and room are both set on every pass, so each combination is laid out anew and
            // does not depend on the one before.
            view.setSize(size.x, size.y);
            view.setFootprint(room.x, room.y);
            const auto footprint = view.getFootprintBounds();
            for (auto* button : {&view.getClearButton(), &view.getWaveformToggle()})
                EXPECT_FALSE(button->getBounds().toFloat().intersects(footprint)) << button->getBounds().toString();
            // The smallest views have no space left below the buttons, and an empty footprint has
            // no margin to check.
            if (!footprint.isEmpty())
            {
                // The buttons start at y = 6 and are 18 px high, so their row ends at 24.
                EXPECT_GE(footprint.getY(), 24.0f + 6.0f) << "a 6 px margin below the buttons' row";
            }
            EXPECT_NEAR(footprint.getCentreX(), size.x / 2.0f, 1.0e-3f);
        }
}

TEST_F(TrajectoryComponentTest, APressOnANodeInTheFootprintsTopRightCornerMovesTheNodeNotClear)
{
    // The edit view's top view and the Studio room: the footprint spans the whole width there.
    view.setSize(371, 335);
    view.setVisible(true); // hit-testing finds visible components only
    view.setFootprint(6.0f, 5.0f);
    // z = -1 is the top edge and x = 1 the right one, so the second node sits in the corner
    // nearest to the buttons.
    view.setNodes({TopViewTraits::straight(-0.5f, 0.5f), TopViewTraits::straight(1.0f, -1.0f)});
    const auto corner = view.getNodePixelPositions()[1];

    // The test mouse calls the view's handlers directly and would bypass a button lying on top, so
    // where a real press would go is checked separately.
    EXPECT_EQ(view.getComponentAt(corner.roundToInt()), &view) << "the press goes to the path, not a button";
    mouse.dragInSteps(corner, corner.translated(-30.0f, 30.0f), 3);
    mouse.release(corner.translated(-30.0f, 30.0f));
    // Two nodes mean the press moved one: a press on Clear would leave none, and a miss would
    // append a third.
    EXPECT_EQ(view.getNodes().size(), 2u);
    EXPECT_EQ(recorder.ended, 1);
}

TEST_F(TrajectoryComponentTest, MousePositionsAndNodePixelsMeetBelowTheButtonRow)
{
    // A node is drawn where a press picks it up: the view's pixels and the footprint's agree.
    const auto footprint = view.getFootprintBounds();
    // In this view of 301 by 325 px, 30 px are kept free at the top and 6 px on the other sides,
    // which leaves a square of 289 px.
    EXPECT_EQ(footprint, juce::Rectangle<float>(6.0f, 30.0f, 289.0f, 289.0f));
    EXPECT_EQ(view.getNodePixelPositions()[1], node2);
    mouse.click(footprint.getTopLeft().translated(1.0f, 1.0f));
    ASSERT_EQ(view.getNodes().size(), 4u);
    // One pixel is 2 / 289 of the range from -1 to 1, so a click 1 px inside the corner gives
    // about -0.9931 on both axes. An offset between mouse and drawing, such as the button row
    // counted twice, would show up here.
    EXPECT_NEAR(view.getNodes()[3].position.x, -1.0f + 2.0f / 289.0f, 1.0e-4f);
    EXPECT_NEAR(view.getNodes()[3].position.z, -1.0f + 2.0f / 289.0f, 1.0e-4f);
}

TEST_F(TrajectoryComponentPainting, EmptyPathShowsThePanelAndTheListenerAndNoPlayhead)
{
    // Without nodes there is no path for the playhead to sit on, so making it visible must leave
    // the picture as it was.
    view.setNodes({});
    const auto hidden = paint();
    view.setPlayheadVisible(true);
    const auto shown = paint();

    EXPECT_TRUE(qv::test::coloursNear(pixelAt(hidden, 150.5f, 174.5f), juce::Colour(0xFF28313F))) << "listener's head";
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(hidden, 40.0f, 40.0f), inset));
    // Samples every third pixel both ways. ASSERT stops at the first difference instead of
    // reporting thousands.
    for (int y = 0; y < view.getHeight(); y += 3)
        for (int x = 0; x < 301; x += 3)
            ASSERT_EQ(hidden.getPixelAt(x, y), shown.getPixelAt(x, y)) << x << ", " << y;
}

TEST_F(TrajectoryComponentPainting, PathNodesAndTheSelectedNodesHandles)
{
    auto image = paint();
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(image, 114.0f, 246.5f), pathColour, 6)) << "between nodes 1 and 2";
    // The path passes through this point, so seeing the panel's colour shows that the node's
    // inside is filled over the line.
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(image, node2.x, node2.y), inset)) << "an unselected node is hollow";
    EXPECT_FALSE(qv::test::coloursNear(pixelAt(image, 126.5f, 246.5f), accent, 20)) << "no handles without a selection";

    // Selects the second node without changing the path; its handles then appear 24 px to either
    // side, at x = 126.5 and 174.5.
    mouse.click(node2);
    image = paint();
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(image, node2.x, node2.y), accent));
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(image, 126.5f, 246.5f), accent)) << "in-handle";
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(image, 174.5f, 246.5f), accent)) << "out-handle";

    view.setEditable(false);
    image = paint();
    EXPECT_FALSE(qv::test::coloursNear(pixelAt(image, 126.5f, 246.5f), accent, 20)) << "editing off drops the handles";
}

TEST_F(TrajectoryComponentPainting, WaveformAlongThePathFollowsTheToggle)
{
    // Strokes stand across the path every 3 px from node 1, so one is centred on x = 114.5.
    const juce::Point<float> onStroke{114.0f, 226.0f};
    // Strokes are translucent, at 204 of 255 or 80 percent, so the expected colour is their blue
    // mixed with the panel.
    const auto drawn = inset.overlaidWith(juce::Colour(0xFF3FB0D8).withAlpha(static_cast<juce::uint8>(204)));

    EXPECT_TRUE(qv::test::coloursNear(pixelAt(paint(), onStroke.x, onStroke.y), inset)) << "no levels, no waveform";

    view.setWaveform(std::vector<float>(5000, 1.0f));
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(paint(), onStroke.x, onStroke.y), drawn, 12));

    // The click is only posted to the message queue; the toggle changes once the messages have
    // been delivered.
    view.getWaveformToggle().triggerClick();
    qv::test::deliverMessages(50);
    EXPECT_FALSE(view.getWaveformToggle().getToggleState());
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(paint(), onStroke.x, onStroke.y), inset));
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(paint(), 114.0f, 246.5f), pathColour, 6)) << "the path stays";
}

TEST_F(TrajectoryComponentPainting, StereoDotsShowOnlyWithThePlayhead)
{
    const juce::Colour colour{0xFFFF8000};
    view.setPlayheadColour(colour);
    // Switched on while the playhead is still hidden, so the first picture shows that this flag
    // alone draws nothing.
    view.setStereoPlayheadVisible(true);
    // Left and right lie 72 px either side of the middle and 72 px above it, at y = 174.5 - 72 =
    // 102.5, where neither path nor nodes can be mistaken for a dot.
    view.setStereoPlayheadPositions({-kNode, -kNode}, {kNode, -kNode});
    const auto dot = inset.overlaidWith(colour.withAlpha(static_cast<juce::uint8>(115)));

    auto image = paint();
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(image, 78.5f, 102.5f), inset));

    view.setPlayheadVisible(true);
    image = paint();
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(image, 78.5f, 102.5f), dot, 4)) << "left";
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(image, 222.5f, 102.5f), dot, 4)) << "right";
}
} // namespace
