/*
 * Checks how makeClipOutline shortens each channel to a limited number of values, one per stretch
 * of frames, so that peaks survive.
 */
#include "core/model/ClipOutline.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace qv::orvela::core;

TEST(ClipOutline, AShortClipIsItsOwnOutline)
{
    const AudioClip clip({{0.1f, -0.2f, 0.3f}, {0.0f, 0.5f, -0.5f}}, 48000.0);
    // Three frames fit the limit of 3, so nothing is merged.
    EXPECT_EQ(makeClipOutline(clip, 3), (std::vector<std::vector<float>>{{0.1f, -0.2f, 0.3f}, {0.0f, 0.5f, -0.5f}}));
}

TEST(ClipOutline, ALongClipGivesTheLoudestFiniteSampleOfEachStretchWithItsSign)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Ten frames into four values: stretches [0, 2), [2, 5), [5, 7), [7, 10).
    const AudioClip clip({{0.1f, -0.3f, 0.2f, nan, -0.1f, inf, 0.0f, 0.4f, -0.6f, 0.5f}}, 48000.0);
    // The second stretch holds 0.2, NaN and -0.1 and gives 0.2; the third holds infinity and 0,
    // leaving 0. Magnitude decides in the last one, so -0.6 beats 0.5.
    EXPECT_EQ(makeClipOutline(clip, 4), (std::vector<std::vector<float>>{{-0.3f, 0.2f, 0.0f, -0.6f}}));
}

TEST(ClipOutline, KeepsEveryChannelAndBoundsATenMinuteSound)
{
    const std::size_t frames = 48000 * 600;
    std::vector<float> left(frames, 0.01f);
    left[frames - 1] = 0.9f; // a click at the very end must not get lost
    const AudioClip clip({left, std::vector<float>(frames, -0.25f)}, 48000.0);
    // Without a limit argument, 28,800,000 frames per channel shrink to kWaveformOutlineFrames
    // values.
    const auto outline = makeClipOutline(clip);
    ASSERT_EQ(outline.size(), 2u);
    ASSERT_EQ(outline[0].size(), kWaveformOutlineFrames);
    ASSERT_EQ(outline[1].size(), kWaveformOutlineFrames);
    EXPECT_EQ(outline[0].back(), 0.9f);
    EXPECT_EQ(outline[1].front(), -0.25f);
}
