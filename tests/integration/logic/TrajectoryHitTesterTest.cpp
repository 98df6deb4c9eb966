#include "core/trajectory/FootprintViewport.h"
#include "core/trajectory/ITrajectoryHitTester.h"
#include "core/trajectory/TrajectoryEditor.h"
#include "logic/factory/Factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace qv::orvela::core;

namespace
{

// A 2 m square room in a 100 px square view without margin: normalised (x, z) sits at pixel
// (50 + 50 x, 50 + 50 z), so distances in the tests are easy to read.
class TrajectoryHitTesterTest : public ::testing::Test
{
protected:
    TrajectoryHitTesterTest() : viewport(&roomWidth, &roomDepth, 0.0f)
    {
        viewport.setViewSize(100.0f, 100.0f);
        tester = Factory().createTrajectoryHitTester(&viewport);
    }

    // Two nodes 0.2 apart (10 px) on the centre line; handles at 1/3 and 2/3 between them.
    std::vector<TrajectoryNode> twoNodes() const
    {
        std::vector<TrajectoryNode> nodes;
        editor.appendNode(nodes, {0.0f, 0.0f, 0.0f});
        editor.appendNode(nodes, {0.6f, 0.0f, 0.0f});
        return nodes;
    }

    float roomWidth = 2.0f;
    float roomDepth = 2.0f;
    FootprintViewport viewport;
    TrajectoryEditor editor;
    std::unique_ptr<ITrajectoryHitTester> tester;
};

} // namespace

TEST_F(TrajectoryHitTesterTest, NodeRadiusIsNinePixelsInclusive)
{
    const std::vector<TrajectoryNode> nodes = twoNodes(); // pixels (50, 50) and (80, 50)
    EXPECT_EQ(tester->hitNode(nodes, {50.0f, 59.0f}), std::optional<std::size_t>{0});
    // Euclidean, not a box: 8.86 px on a diagonal hits, 9.14 px misses though both offsets are below 9.
    EXPECT_EQ(tester->hitNode(nodes, {44.7f, 42.9f}), std::optional<std::size_t>{0});
    EXPECT_FALSE(tester->hitNode(nodes, {44.5f, 42.7f}).has_value());
    EXPECT_FALSE(tester->hitNode(nodes, {50.0f, 59.1f}).has_value());
    EXPECT_EQ(tester->hitNode(nodes, {89.0f, 50.0f}), std::optional<std::size_t>{1});
    EXPECT_FALSE(tester->hitNode(nodes, {65.0f, 50.0f}).has_value());
    EXPECT_FALSE(tester->hitNode({}, {50.0f, 50.0f}).has_value());
}

TEST_F(TrajectoryHitTesterTest, LaterNodeWinsWhereNodesOverlap)
{
    std::vector<TrajectoryNode> nodes;
    editor.appendNode(nodes, {0.0f, 0.0f, 0.0f});  // pixel (50, 50)
    editor.appendNode(nodes, {0.1f, 0.0f, 0.0f});  // pixel (55, 50)
    editor.appendNode(nodes, {-0.9f, 0.0f, 0.9f}); // far away
    EXPECT_EQ(tester->hitNode(nodes, {52.0f, 50.0f}), std::optional<std::size_t>{1});
    EXPECT_EQ(tester->hitNode(nodes, {50.0f, 50.0f}), std::optional<std::size_t>{1});
    EXPECT_EQ(tester->hitNode(nodes, {45.0f, 50.0f}), std::optional<std::size_t>{0});
}

TEST_F(TrajectoryHitTesterTest, HandleRadiusIsEightPixelsAndOutHandleIsTriedFirst)
{
    const std::vector<TrajectoryNode> nodes = twoNodes(); // node 0 out handle at (60, 50), node 1 in at (70, 50)
    EXPECT_EQ(tester->hitHandle(nodes, 0, {60.0f, 58.0f}), std::optional<bool>{true});
    EXPECT_FALSE(tester->hitHandle(nodes, 0, {60.0f, 58.1f}).has_value());
    EXPECT_EQ(tester->hitHandle(nodes, 1, {70.0f, 42.0f}), std::optional<bool>{false});
    EXPECT_FALSE(tester->hitHandle(nodes, 1, {70.0f, 41.9f}).has_value());

    // Both handles of a middle node on the same pixel: the out handle wins.
    std::vector<TrajectoryNode> three = twoNodes();
    editor.appendNode(three, {0.6f, 0.0f, 0.6f});
    editor.setHandle(three, 1, false, {0.2f, 0.0f, 0.2f});
    editor.setHandle(three, 1, true, {0.2f, 0.0f, 0.2f});
    EXPECT_EQ(tester->hitHandle(three, 1, {60.0f, 60.0f}), std::optional<bool>{true});
}

TEST_F(TrajectoryHitTesterTest, HandlesThatDoNotExistAreNeverHit)
{
    const std::vector<TrajectoryNode> nodes = twoNodes();
    // The first node's in handle and the last node's out handle sit on their nodes but do not exist.
    EXPECT_FALSE(tester->hitHandle(nodes, 0, {50.0f, 50.0f}).has_value());
    EXPECT_FALSE(tester->hitHandle(nodes, 1, {80.0f, 50.0f}).has_value());
    EXPECT_FALSE(tester->hitHandle(nodes, 2, {60.0f, 50.0f}).has_value());
    EXPECT_FALSE(tester->hitHandle({}, 0, {50.0f, 50.0f}).has_value());
}
