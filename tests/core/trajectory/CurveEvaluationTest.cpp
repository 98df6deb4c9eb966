/*
 * Checks how node lists become motion positions, stereo widths and resampled levels. Tables of
 * named cases cover interpolation, the ends of the list and clamping, and a sweep over unsorted
 * and NaN node times checks that results stay in range. The sampling tests then feed levels taken
 * at even playback times through a motion curve and expect them arranged along the path.
 */
#include "core/trajectory/CurveEvaluation.h"
#include "core/model/DefaultNodeLists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace qv::orvela::core;

namespace
{
// Compares false with everything, itself included, so it slips past range checks written as t < 0
// or t > 1.
const float kCurveNaN = std::numeric_limits<float>::quiet_NaN();

// The name is printed when a row fails, since the loop itself gives no hint which case it was.
struct MotionCase
{
    const char* name;
    std::vector<MotionNode> nodes;
    float t;
    float expected;
};

struct WidthCase
{
    const char* name;
    std::vector<WidthNode> nodes;
    float t;
    float expected;
};
} // namespace

TEST(CurveEvaluation, MotionTable)
{
    const auto identity = makeDefaultMotion();
    const std::vector<MotionNode> fastStart{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}};
    const std::vector<MotionNode> jump{{0.0f, 0.0f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {1.0f, 1.0f}};
    // At t = 0.5 the fraction is (0.5 - 0.2) / 0.6 = 0.5, giving 0.3 + 0.5 x 0.3 = 0.45. Outside
    // 0.2..0.8 the nearest node's value holds.
    const std::vector<MotionNode> lateStart{{0.2f, 0.3f}, {0.8f, 0.6f}};
    // At t = 0.1 the line gives -0.5 + 0.2 = -0.3, returned as 0; at 0.9 it gives 1.3, returned as
    // 1.
    const std::vector<MotionNode> overshoot{{0.0f, -0.5f}, {1.0f, 1.5f}};
    const std::vector<MotionCase> cases{
        {"identity below range", identity, -0.2f, 0.0f},
        {"identity above range", identity, 1.5f, 1.0f},
        {"identity inside", identity, 0.3f, 0.3f},
        {"no nodes is identity", {}, 0.4f, 0.4f},
        {"no nodes clamps t", {}, 2.0f, 1.0f},
        {"one node is identity", {{0.5f, 0.9f}}, 0.25f, 0.25f},
        {"interpolates a segment", fastStart, 0.25f, 0.5f},
        {"holds after the last node's position", fastStart, 0.75f, 1.0f},
        {"later of two nodes at one time", jump, 0.5f, 0.8f},
        {"before the first node", lateStart, 0.1f, 0.3f},
        {"after the last node", lateStart, 0.9f, 0.6f},
        {"between offset nodes", lateStart, 0.5f, 0.45f},
        {"result clamped low", overshoot, 0.1f, 0.0f},
        {"result clamped high", overshoot, 0.9f, 1.0f},
        {"NaN time treated as start", identity, kCurveNaN, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(evaluateMotion(c.nodes, c.t), c.expected, 1e-6f) << c.name;
}

TEST(CurveEvaluation, StereoWidthTable)
{
    const std::vector<WidthNode> ramp{{0.0f, -90.0f}, {1.0f, 90.0f}};
    // The limit of 180 applies to the result, not to the nodes: at t = 0.2 half of 250 gives 125,
    // whereas clamping the node first would give 90.
    const std::vector<WidthNode> steep{{0.0f, 0.0f}, {0.4f, 250.0f}, {1.0f, 250.0f}};
    const std::vector<WidthCase> cases{
        {"no nodes give 0", {}, 0.5f, 0.0f},
        {"one node gives 0", {{0.0f, 45.0f}}, 0.5f, 0.0f},
        {"interpolates", ramp, 0.25f, -45.0f},
        {"t clamped", ramp, 3.0f, 90.0f},
        {"computed 250 returned as 180", steep, 0.6f, 180.0f},
        {"inside then clamped", steep, 0.2f, 125.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(evaluateStereoWidth(c.nodes, c.t), c.expected, 1e-4f) << c.name;
}

TEST(CurveEvaluation, UnsortedNodesStayInsideTheList)
{
    // Lists read from disk are not guaranteed sorted; whatever the result, evaluation must not
    // read outside the list (AddressSanitizer checks this) and must stay in range.
    const std::vector<MotionNode> motion{{0.5f, 0.1f}, {0.9f, 0.2f}, {0.1f, 0.9f}, {0.05f, 0.3f}, {0.8f, 0.7f}};
    const std::vector<WidthNode> width{{0.5f, 10.0f}, {0.0f, 500.0f}, {0.95f, -20.0f}, {0.6f, 0.0f}};
    // NaN times defeat every comparison, so the bisection can run off the end of the list.
    const std::vector<MotionNode> nanTimes{{kCurveNaN, 0.2f}, {0.5f, 0.5f}, {kCurveNaN, 0.9f}};
    const std::vector<WidthNode> nanWidthTimes{{kCurveNaN, 20.0f}, {0.5f, 40.0f}, {kCurveNaN, 60.0f}};
    for (int i = 0; i <= 100; ++i)
    {
        const float t = static_cast<float>(i) / 100.0f;
        const float m = evaluateMotion(motion, t);
        // Written as two comparisons that must both hold, so a NaN result fails too.
        EXPECT_TRUE(m >= 0.0f && m <= 1.0f) << t;
        const float w = evaluateStereoWidth(width, t);
        EXPECT_TRUE(w >= -180.0f && w <= 180.0f) << t;
        const float mn = evaluateMotion(nanTimes, t);
        EXPECT_TRUE(mn >= 0.0f && mn <= 1.0f) << t;
        const float wn = evaluateStereoWidth(nanWidthTimes, t);
        EXPECT_TRUE(wn >= -180.0f && wn <= 180.0f) << t;
    }
}

TEST(CurveEvaluation, HasStereoWidth)
{
    EXPECT_FALSE(hasStereoWidth({}));
    EXPECT_FALSE(hasStereoWidth(makeDefaultStereoWidth()));
    // Negative zero equals zero and counts as no width, while NaN differs from zero and therefore
    // counts as width.
    EXPECT_FALSE(hasStereoWidth({{0.0f, -0.0f}}));
    EXPECT_TRUE(hasStereoWidth({{0.0f, 0.0f}, {1.0f, -1.0f}}));
    EXPECT_TRUE(hasStereoWidth({{0.0f, kCurveNaN}}));
}

TEST(CurveEvaluation, SampleMotionKeepsLevelsUnderConstantSpeed)
{
    EXPECT_TRUE(sampleMotion({}, makeDefaultMotion()).empty());
    // Levels come out as magnitudes, so a negative input changes sign but keeps its place.
    EXPECT_EQ(sampleMotion({0.1f, -0.5f, 0.2f, -0.9f, 0.3f}, makeDefaultMotion()),
              (std::vector<float>{0.1f, 0.5f, 0.2f, 0.9f, 0.3f}));
    EXPECT_EQ(sampleMotion({-0.7f}, makeDefaultMotion()), (std::vector<float>{0.7f}));
}

TEST(CurveEvaluation, SampleMotionSpreadsFastAndStacksSlowParts)
{
    // The whole path is covered in the first half of the playback: each early level spreads over
    // two path positions, and the later levels pile onto the end, which keeps the largest.
    const std::vector<MotionNode> fastStart{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}};
    const auto out = sampleMotion({0.1f, -0.5f, 0.2f, 0.9f, 0.3f}, fastStart);
    // The five levels land on path indices 0, 2, 4, 4 and 4. Index 1 takes the larger of 0.1 and
    // 0.5, index 3 the larger of 0.5 and 0.2, and the end keeps 0.9 out of 0.2, 0.9 and 0.3.
    const std::vector<float> expected{0.1f, 0.5f, 0.5f, 0.5f, 0.9f};
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
}

TEST(CurveEvaluation, SampleMotionFollowsBackwardMotion)
{
    const std::vector<MotionNode> reverse{{0.0f, 1.0f}, {1.0f, 0.0f}};
    EXPECT_EQ(sampleMotion({1.0f, 2.0f, 3.0f, 4.0f}, reverse), (std::vector<float>{4.0f, 3.0f, 2.0f, 1.0f}));

    // Jumping back across the path fills the positions in between, in the other direction.
    const std::vector<MotionNode> jumpBack{{0.0f, 1.0f}, {0.25f, 1.0f}, {0.25f, 0.0f}, {1.0f, 0.0f}};
    // Of the two nodes at 0.25 the later one wins, so level 0 lands on index 4 and the next level,
    // 0.6, on index 0. The indices between take the larger of the two.
    EXPECT_EQ(sampleMotion({0.0f, 0.6f, 0.0f, 0.0f, 0.0f}, jumpBack),
              (std::vector<float>{0.6f, 0.6f, 0.6f, 0.6f, 0.0f}));
}
