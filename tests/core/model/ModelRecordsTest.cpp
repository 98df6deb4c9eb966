/*
 * Checks the small node records that trajectories and curves are built from, and the lists a new
 * gesture starts with. Equality is plain float comparison on every member, which makes NaN unequal
 * to itself and the two zeros equal. This matters because setting a value to an equal one notifies
 * nobody, so a member missed by the comparison would be a lost edit.
 */
#include "core/model/DefaultNodeLists.h"
#include "core/model/MotionNode.h"
#include "core/model/TrajectoryNode.h"
#include "core/model/WidthNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

using namespace qv::orvela::core;

namespace
{
const float kRecordNaN = std::numeric_limits<float>::quiet_NaN();
}

TEST(TrajectoryNode, EveryMemberTakesPartInEquality)
{
    // No coordinate is 0 and the two flags differ, so every change below, to 0 or to the opposite
    // flag, really alters the member it names.
    const TrajectoryNode base{{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}, {0.7f, 0.8f, 0.9f}, false, true};
    struct Case
    {
        const char* name;
        std::function<void(TrajectoryNode&)> change;
    };
    const std::vector<Case> cases{
        {"position.x", [](TrajectoryNode& n) { n.position.x = 0.0f; }},
        {"position.y", [](TrajectoryNode& n) { n.position.y = 0.0f; }},
        {"position.z", [](TrajectoryNode& n) { n.position.z = 0.0f; }},
        {"handleIn.x", [](TrajectoryNode& n) { n.handleIn.x = 0.0f; }},
        {"handleIn.y", [](TrajectoryNode& n) { n.handleIn.y = 0.0f; }},
        {"handleIn.z", [](TrajectoryNode& n) { n.handleIn.z = 0.0f; }},
        {"handleOut.x", [](TrajectoryNode& n) { n.handleOut.x = 0.0f; }},
        {"handleOut.y", [](TrajectoryNode& n) { n.handleOut.y = 0.0f; }},
        {"handleOut.z", [](TrajectoryNode& n) { n.handleOut.z = 0.0f; }},
        {"handleInCustomised", [](TrajectoryNode& n) { n.handleInCustomised = true; }},
        {"handleOutCustomised", [](TrajectoryNode& n) { n.handleOutCustomised = false; }},
        {"NaN", [](TrajectoryNode& n) { n.handleOut.y = kRecordNaN; }},
    };
    EXPECT_TRUE(base == TrajectoryNode(base));
    for (const auto& c : cases)
    {
        // A fresh copy for each case, so that exactly one member differs at a time.
        TrajectoryNode changed = base;
        c.change(changed);
        EXPECT_FALSE(base == changed) << c.name;
    }

    // Compares the node with itself, which also rules out a shortcut that treats the same address
    // as equal.
    TrajectoryNode withNaN = base;
    withNaN.position.y = kRecordNaN;
    EXPECT_FALSE(withNaN == withNaN) << "a NaN never equals, not even itself";
}

// The two zeros have different bit patterns, so comparing the raw bytes would fail here.
TEST(TrajectoryNode, SignedZerosAreEqual)
{
    const TrajectoryNode a{{0.0f, 0.0f, 0.0f}, {}, {}, false, false};
    const TrajectoryNode b{{-0.0f, 0.0f, -0.0f}, {}, {}, false, false};
    EXPECT_TRUE(a == b);
}

TEST(CurveNodes, EqualityComparesBothFloatsExactly)
{
    EXPECT_TRUE((MotionNode{0.25f, 0.5f} == MotionNode{0.25f, 0.5f}));
    EXPECT_FALSE((MotionNode{0.25f, 0.5f} == MotionNode{0.25f, 0.75f}));
    EXPECT_FALSE((MotionNode{0.25f, 0.5f} == MotionNode{0.5f, 0.5f}));
    EXPECT_FALSE((MotionNode{kRecordNaN, 0.5f} == MotionNode{kRecordNaN, 0.5f}));
    EXPECT_TRUE((WidthNode{0.0f, -0.0f} == WidthNode{-0.0f, 0.0f}));
    // Equal magnitude with opposite sign must still differ.
    EXPECT_FALSE((WidthNode{1.0f, 30.0f} == WidthNode{1.0f, -30.0f}));
    EXPECT_FALSE((WidthNode{1.0f, kRecordNaN} == WidthNode{1.0f, kRecordNaN}));
}

TEST(DefaultNodeLists, HoldTheStartingShapes)
{
    const auto trajectory = makeDefaultTrajectory();
    ASSERT_EQ(trajectory.size(), 1u);
    // The handles sit on the node itself, so it has no direction of its own yet, and neither
    // handle is marked as customised.
    const Vec3 front{0.0f, 0.0f, -0.5f};
    EXPECT_EQ(trajectory[0].position, front);
    EXPECT_EQ(trajectory[0].handleIn, front);
    EXPECT_EQ(trajectory[0].handleOut, front);
    EXPECT_FALSE(trajectory[0].handleInCustomised);
    EXPECT_FALSE(trajectory[0].handleOutCustomised);

    // Motion rises evenly from 0 to 1, while the width stays at 0 from start to end.
    EXPECT_EQ(makeDefaultMotion(), (std::vector<MotionNode>{{0.0f, 0.0f}, {1.0f, 1.0f}}));
    EXPECT_EQ(makeDefaultStereoWidth(), (std::vector<WidthNode>{{0.0f, 0.0f}, {1.0f, 0.0f}}));
}
