/*
 * Checks how TrajectoryEditor edits a node list owned by the caller: appending, removing and
 * moving nodes, and placing or resetting their handles. The editors are const, so what an edit
 * leaves behind is read from the vector passed to it. Most expected values rest on one rule: a
 * derived handle lies on the ground plane, a third of the way from its node to the neighbour it
 * faces. A handle placed through setHandle is flagged as customised, and a move then keeps it,
 * while appending or removing a node overwrites the handles of the segment it creates.
 */
#include "core/trajectory/TrajectoryEditor.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qv::orvela::core;

namespace
{

// The tolerance covers rounding in the thirds and sums; values that are merely stored or left
// untouched are compared exactly in the tests instead.
void expectPositionNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Three nodes appended left to right, the middle one raised: a straight line seen from above.
std::vector<TrajectoryNode> threeNodes()
{
    const TrajectoryEditor editor;
    std::vector<TrajectoryNode> nodes;
    // Neighbours lie 0.6 apart in x and 0.3 apart in z, so a third of either segment is 0.2 in x
    // and 0.1 in z. The expected handles in the tests below are built from these steps.
    editor.appendNode(nodes, {-0.6f, 0.2f, 0.0f});
    editor.appendNode(nodes, {0.0f, 0.5f, 0.3f});
    editor.appendNode(nodes, {0.6f, -0.4f, 0.0f});
    return nodes;
}

} // namespace

TEST(TrajectoryEditor, AppendingMakesStraightSegmentsWithFlatHandles)
{
    const TrajectoryEditor editor;
    std::vector<TrajectoryNode> nodes;
    editor.appendNode(nodes, {-0.5f, 0.4f, 0.0f});
    ASSERT_EQ(nodes.size(), 1u);
    // A lone node keeps its height; its handles sit under it on the ground plane.
    EXPECT_EQ(nodes[0].position, (Vec3{-0.5f, 0.4f, 0.0f}));
    EXPECT_EQ(nodes[0].handleIn, (Vec3{-0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(nodes[0].handleOut, (Vec3{-0.5f, 0.0f, 0.0f}));

    editor.appendNode(nodes, {0.0f, -0.3f, 0.0f});
    editor.appendNode(nodes, {0.5f, 0.0f, 0.0f});
    ASSERT_EQ(nodes.size(), 3u);
    // The first segment runs from x = -0.5 to 0, so a third is 0.1666667: the out handle lands on
    // -0.3333333 and the facing in handle on -0.1666667. Node heights play no part, hence y = 0
    // although the nodes sit at 0.4 and -0.3.
    expectPositionNear(nodes[0].handleOut, {-0.3333333f, 0.0f, 0.0f});
    expectPositionNear(nodes[1].handleIn, {-0.1666667f, 0.0f, 0.0f});
    expectPositionNear(nodes[1].handleOut, {0.1666667f, 0.0f, 0.0f});
    expectPositionNear(nodes[2].handleIn, {0.3333333f, 0.0f, 0.0f});
    // The first node's in handle and the last node's out handle stay on their nodes.
    EXPECT_EQ(nodes[0].handleIn, (Vec3{-0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(nodes[2].handleOut, (Vec3{0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(nodes[1].position.y, -0.3f);
    for (const TrajectoryNode& node : nodes)
        EXPECT_FALSE(node.handleInCustomised || node.handleOutCustomised);
}

TEST(TrajectoryEditor, AppendingOverwritesAHandPlacedOutHandleOfTheLastNode)
{
    const TrajectoryEditor editor;
    std::vector<TrajectoryNode> nodes;
    editor.appendNode(nodes, {0.0f, 0.0f, 0.0f});
    // Placed while node 0 is still alone; the append that follows creates the segment this handle
    // belongs to, and so replaces it and clears its flag.
    editor.setHandle(nodes, 0, true, {0.9f, 0.7f, 0.9f});
    editor.appendNode(nodes, {0.9f, 0.0f, -0.3f});
    // A third of the step (0.9, -0.3) in x and z is (0.3, -0.1), and two thirds give the other
    // handle at (0.6, -0.2).
    expectPositionNear(nodes[0].handleOut, {0.3f, 0.0f, -0.1f});
    EXPECT_FALSE(nodes[0].handleOutCustomised);
    expectPositionNear(nodes[1].handleIn, {0.6f, 0.0f, -0.2f});
}

TEST(TrajectoryEditor, RemovingAnInnerNodeStraightensTheJoinedSegment)
{
    const TrajectoryEditor editor;
    std::vector<TrajectoryNode> nodes = threeNodes();
    // This handle and the next one both face node 1. They shape segments that vanish with it, so
    // being customised does not save them.
    editor.setHandle(nodes, 0, true, {-0.9f, 0.0f, 0.9f});
    editor.setHandle(nodes, 2, false, {0.9f, 0.0f, -0.9f});
    editor.setHandle(nodes, 0, false, {-0.8f, 0.0f, 0.8f}); // not between the two: must survive

    editor.removeNode(nodes, 1);
    ASSERT_EQ(nodes.size(), 2u);
    // The joined segment runs from x = -0.6 to 0.6; a third of 1.2 is 0.4, which puts the handles
    // at -0.2 and 0.2.
    expectPositionNear(nodes[0].handleOut, {-0.2f, 0.0f, 0.0f});
    expectPositionNear(nodes[1].handleIn, {0.2f, 0.0f, 0.0f});
    EXPECT_FALSE(nodes[0].handleOutCustomised);
    EXPECT_FALSE(nodes[1].handleInCustomised);
    EXPECT_TRUE(nodes[0].handleInCustomised);
    EXPECT_EQ(nodes[0].handleIn, (Vec3{-0.8f, 0.0f, 0.8f}));
}

TEST(TrajectoryEditor, RemovingAnEndNodeLeavesTheOthersAlone)
{
    const TrajectoryEditor editor;
    // Taking away the first or last node joins no new segment, so the result must equal a plain
    // erase. Even the middle node's handle that faced the removed node keeps its place and flag.
    for (const std::size_t removed : {std::size_t{0}, std::size_t{2}})
    {
        std::vector<TrajectoryNode> nodes = threeNodes();
        editor.setHandle(nodes, 1, true, {0.1f, 0.0f, 0.9f});
        editor.setHandle(nodes, 1, false, {-0.1f, 0.0f, 0.9f});
        // Copied after the handles are placed, so the expected list contains them too.
        std::vector<TrajectoryNode> expected = nodes;
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(removed));

        editor.removeNode(nodes, removed);
        EXPECT_EQ(nodes, expected) << "removed node " << removed;
    }

    std::vector<TrajectoryNode> single;
    editor.appendNode(single, {0.2f, 0.0f, 0.2f});
    editor.removeNode(single, 0);
    EXPECT_TRUE(single.empty());
}

TEST(TrajectoryEditor, MovingCarriesHandPlacedHandlesAndRederivesTheRest)
{
    const TrajectoryEditor editor;
    std::vector<TrajectoryNode> nodes = threeNodes();
    editor.setHandle(nodes, 1, true, {0.2f, 0.0f, 0.5f});  // customised: travels with the node
    editor.setHandle(nodes, 0, true, {-0.5f, 0.0f, 0.6f}); // customised neighbour: stays put

    editor.moveNode(nodes, 1, {0.3f, 0.9f, -0.3f});

    // Only x and z move; the node keeps its height.
    EXPECT_EQ(nodes[1].position, (Vec3{0.3f, 0.5f, -0.3f}));
    // The node moves by 0.3 in x and -0.6 in z, and the handle by the same amount: (0.2, 0.5)
    // becomes (0.5, -0.1).
    expectPositionNear(nodes[1].handleOut, {0.5f, 0.0f, -0.1f});
    EXPECT_TRUE(nodes[1].handleOutCustomised);
    // Its own plain in handle: a third of the way back towards node 0.
    expectPositionNear(nodes[1].handleIn, {0.0f, 0.0f, -0.2f});
    // The next node's plain in handle: a third of the way towards the moved node.
    expectPositionNear(nodes[2].handleIn, {0.5f, 0.0f, -0.1f});
    EXPECT_EQ(nodes[0].handleOut, (Vec3{-0.5f, 0.0f, 0.6f}));
    // Handles not next to the moved node are left alone.
    EXPECT_EQ(nodes[0].handleIn, (Vec3{-0.6f, 0.0f, 0.0f}));
    EXPECT_EQ(nodes[2].handleOut, (Vec3{0.6f, 0.0f, 0.0f}));
}

TEST(TrajectoryEditor, MovingAnEndNodeRederivesOnlyItsExistingSide)
{
    const TrajectoryEditor editor;
    std::vector<TrajectoryNode> nodes = threeNodes();
    editor.moveNode(nodes, 0, {-0.6f, 0.0f, 0.6f});
    EXPECT_EQ(nodes[0].handleIn, (Vec3{-0.6f, 0.0f, 0.0f})); // a first node has no in handle to re-derive
    // From (-0.6, 0.6) to node 1 at (0, 0.3) in x and z, a third is (0.2, -0.1). Both handles of
    // this segment are re-derived, the neighbour's included.
    expectPositionNear(nodes[0].handleOut, {-0.4f, 0.0f, 0.5f});
    expectPositionNear(nodes[1].handleIn, {-0.2f, 0.0f, 0.4f});
}

TEST(TrajectoryEditor, SettingAndResettingAHandle)
{
    const TrajectoryEditor editor;
    std::vector<TrajectoryNode> nodes = threeNodes();

    editor.setHandle(nodes, 1, false, {-0.4f, 0.8f, 0.7f});
    // The height of 0.8 passed in is dropped, because handles stay on the ground plane. Only the
    // chosen side is flagged.
    EXPECT_EQ(nodes[1].handleIn, (Vec3{-0.4f, 0.0f, 0.7f}));
    EXPECT_TRUE(nodes[1].handleInCustomised);
    EXPECT_FALSE(nodes[1].handleOutCustomised);

    editor.resetHandle(nodes, 1, false);
    expectPositionNear(nodes[1].handleIn, {-0.2f, 0.0f, 0.2f});
    EXPECT_FALSE(nodes[1].handleInCustomised);

    // Handles that do not exist are not reset.
    const std::vector<TrajectoryNode> before = nodes;
    editor.resetHandle(nodes, 0, false);
    editor.resetHandle(nodes, 2, true);
    EXPECT_EQ(nodes, before);
}

TEST(TrajectoryEditor, HandlesExistOnlyTowardsANeighbour)
{
    const TrajectoryEditor editor;
    const std::vector<TrajectoryNode> nodes = threeNodes();
    struct Case
    {
        std::size_t index;
        bool isOut;
        bool expected;
    };
    // Index 3 is one past the last node: the answer there is false for both sides, not an error.
    for (const Case& c : {Case{0, false, false}, Case{0, true, true}, Case{1, false, true}, Case{1, true, true},
                          Case{2, false, true}, Case{2, true, false}, Case{3, false, false}, Case{3, true, false}})
        EXPECT_EQ(editor.hasHandle(nodes, c.index, c.isOut), c.expected) << c.index << (c.isOut ? " out" : " in");

    std::vector<TrajectoryNode> single;
    editor.appendNode(single, {0.1f, 0.3f, 0.1f});
    EXPECT_FALSE(editor.hasHandle(single, 0, true));
    EXPECT_FALSE(editor.hasHandle(single, 0, false));
    expectPositionNear(editor.getDefaultHandle(nodes, 2, false), {0.4f, 0.0f, 0.1f});
    expectPositionNear(editor.getDefaultHandle(nodes, 0, true), {-0.4f, 0.0f, 0.1f});
}

TEST(TrajectoryEditor, IndicesPastTheEndChangeNothing)
{
    const TrajectoryEditor editor;
    std::vector<TrajectoryNode> nodes = threeNodes();
    const std::vector<TrajectoryNode> before = nodes;
    // Index 3 equals the size, the first invalid one, and 7 lies further out. One comparison after
    // all four calls is enough, since a change made by any of them would still show.
    editor.removeNode(nodes, 3);
    editor.moveNode(nodes, 3, {0.0f, 0.0f, 0.0f});
    editor.setHandle(nodes, 7, true, {0.0f, 0.0f, 0.0f});
    editor.resetHandle(nodes, 3, false);
    EXPECT_EQ(nodes, before);

    std::vector<TrajectoryNode> empty;
    editor.removeNode(empty, 0);
    editor.moveNode(empty, 0, {0.5f, 0.0f, 0.5f});
    EXPECT_TRUE(empty.empty());
    // With no node to start from, the default handle is a zero vector.
    EXPECT_EQ(editor.getDefaultHandle(empty, 0, true), (Vec3{}));
}
