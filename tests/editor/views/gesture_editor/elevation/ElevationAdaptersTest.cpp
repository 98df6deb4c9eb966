// The elevation view's node conversions and its five adapters.
#include "editor/views/gesture_editor/elevation/ElevationEditableAdapter.h"
#include "editor/views/gesture_editor/elevation/ElevationFrameAdapter.h"
#include "editor/views/gesture_editor/elevation/ElevationNode.h"
#include "editor/views/gesture_editor/elevation/ElevationPlayheadAdapter.h"
#include "editor/views/gesture_editor/elevation/ElevationPlayheadColorAdapter.h"
#include "editor/views/gesture_editor/elevation/ElevationViewAdapter.h"

#include "tests/editor/views/gesture_editor/path_view/PathViewTestSupport.h"
#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace qv::orvela;
using core::TrajectoryNode;

// Both handles have a height (0.5 and -0.8) for the conversion to lose, and the coordinates and
// the two flags all differ from their counterparts, so a swapped field shows up in a comparison.
TrajectoryNode raisedHandles()
{
    return {{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}, {0.7f, -0.8f, 0.9f}, true, false};
}

struct ElevationEditListener : core::ITrajectoryView::Listener
{
    void trajectoryEdited() override { ++count; }
    int count = 0;
};

TEST(ElevationNodeConversion, KeepsPositionAndFloorPlanHandlesAndDropsHandleHeights)
{
    // The floor-plan coordinates of the node and its handles come first and the node's height
    // last, so 0.2 moves from second place to the end.
    const auto node = toElevationNode(raisedHandles());
    EXPECT_EQ(node, (ElevationNode{0.1f, 0.3f, 0.4f, 0.6f, 0.7f, 0.9f, true, false, 0.2f}));

    const auto back = toTrajectoryNode(node);
    const TrajectoryNode expected{{0.1f, 0.2f, 0.3f}, {0.4f, 0.0f, 0.6f}, {0.7f, 0.0f, 0.9f}, true, false};
    EXPECT_EQ(back, expected);

    // The second node has flat handles already and must pass through unchanged, so both entries
    // come back equal to the expected node.
    const std::vector<TrajectoryNode> path{raisedHandles(), expected};
    const auto converted = toTrajectoryNodes(toElevationNodes(path));
    EXPECT_EQ(converted, (std::vector<TrajectoryNode>{expected, expected}));
}

class ElevationAdapters : public ::testing::Test
{
protected:
    // This size gives a plot centred on (150.5, 60.5) with half extents of 150.5 and 55, the
    // numbers behind the node pixels below.
    ElevationAdapters() { view.setBounds(0, 0, 301, 121); }
    ElevationComponent view;
};

TEST_F(ElevationAdapters, ViewAdapterConvertsBothWaysAndReportsFinishedEdits)
{
    // Held by pointer so that the adapter can be destroyed while the view lives on.
    auto adapter = std::make_unique<ElevationViewAdapter>(view);
    adapter->setNodes({raisedHandles()});
    EXPECT_EQ(view.getNodes(), std::vector<ElevationNode>{toElevationNode(raisedHandles())});
    EXPECT_EQ(adapter->getNodes(), std::vector<TrajectoryNode>{toTrajectoryNode(toElevationNode(raisedHandles()))});

    ElevationEditListener listener;
    adapter->addListener(&listener);
    // The second registration and the null one must both be harmless: the drag below has to count
    // once, and a single removal has to end the calls.
    adapter->addListener(&listener);
    adapter->addListener(nullptr);
    qv::test::PathMouse mouse(view);
    // Height grows upwards while pixel rows grow downwards, hence the minus: x 0.1 and height 0.2
    // land at (165.55, 49.5).
    const juce::Point<float> nodePixel{150.5f + 150.5f * 0.1f, 60.5f - 55.0f * 0.2f};
    mouse.dragInSteps(nodePixel, {100.0f, 30.0f}, 8);
    EXPECT_EQ(listener.count, 0);
    mouse.release({100.0f, 30.0f});
    EXPECT_EQ(listener.count, 1);

    adapter->removeListener(&listener);
    // Removes the node dropped here, an edit that would raise the count if the listener were still
    // registered.
    mouse.click({100.0f, 30.0f}, true);
    EXPECT_EQ(listener.count, 1);

    adapter.reset();
    // The earlier click emptied the path, so a node is put back for the last click to remove.
    view.setNodes({toElevationNode(raisedHandles())});
    mouse.click(nodePixel, true); // the view no longer calls the destroyed adapter
    EXPECT_TRUE(view.getNodes().empty());
}

TEST_F(ElevationAdapters, ForwardersReachTheView)
{
    view.setNodes({toElevationNode(raisedHandles())});
    const juce::Point<float> nodePixel{150.5f + 150.5f * 0.1f, 60.5f - 55.0f * 0.2f};
    ElevationPlayheadAdapter playhead(view);
    ElevationPlayheadColorAdapter colour(view);
    colour.setColour("#ff20c040");
    // A path of one node leaves the playhead a single place to be whatever its position, so the
    // node's own pixel must take the playhead colour.
    playhead.setVisible(true);
    playhead.setPosition(0.7f);
    const auto image = qv::test::paintComponent(view);
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(static_cast<int>(nodePixel.x), static_cast<int>(nodePixel.y)),
                                      juce::Colour(0xFF20C040), 4));

    ElevationEditableAdapter editable(view);
    editable.setEnabled(false);
    qv::test::PathMouse mouse(view);
    // The same click is made with editing off and on, so only the switch can explain the different
    // results.
    mouse.click(nodePixel, true);
    EXPECT_EQ(view.getNodes().size(), 1u) << "no edits while off";
    editable.setEnabled(true);
    mouse.click(nodePixel, true);
    EXPECT_TRUE(view.getNodes().empty());

    // The height label is text: only whether the strip along the plot's left edge changes counts.
    const auto withoutLabel = qv::test::paintComponent(view);
    // The path is empty by now and nothing else changes between the two images, so a differing
    // pixel comes from the room height.
    ElevationFrameAdapter frame(view);
    frame.setRoomHeight(3.0f);
    const auto withLabel = qv::test::paintComponent(view);
    int changed = 0;
    for (int y = 0; y < 121; ++y)
        for (int x = 0; x < 16; ++x)
            changed += withLabel.getPixelAt(x, y) != withoutLabel.getPixelAt(x, y) ? 1 : 0;
    EXPECT_GT(changed, 0);
}
} // namespace
