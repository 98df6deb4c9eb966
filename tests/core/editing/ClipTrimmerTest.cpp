/*
 * Checks that trimming cuts a fractional range out of a clip and then fades its ends. Range bounds
 * are fractions of the source clip, fade lengths fractions of the part that is kept. The clips are
 * numbered ramps, so the expected samples follow from frame index and gain alone.
 */
#include "core/editing/ClipTrimmer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace qv::orvela::core;

namespace
{

// Frame i holds i + 1, so a cut shows which frames it kept and a fade its gains.
AudioClip ramp(std::size_t frames, std::size_t channels = 1, double rate = 48000.0)
{
    std::vector<std::vector<float>> samples(channels);
    // Channels after the first carry the negated ramp, so a mix-up between channels shows as a
    // wrong sign.
    for (std::size_t c = 0; c < channels; ++c)
        for (std::size_t i = 0; i < frames; ++i)
            samples[c].push_back(static_cast<float>(i + 1) * (c == 0 ? 1.0f : -1.0f));
    return AudioClip(std::move(samples), rate);
}

// One range and the frames it should keep; firstFrame is not looked at when length is 0.
struct RangeCase
{
    float start;
    float end;
    std::size_t firstFrame;
    std::size_t length; // 0: empty result
};

} // namespace

TEST(ClipTrimmer, CutsTheFramesOfTheRangeInEitherOrderAndClamped)
{
    // Each bound is clamped, multiplied by the 10 frames and truncated: 0.95 gives 9 and 1.0 gives
    // 10, which leaves one frame. A NaN start counts as 0.
    const std::vector<RangeCase> cases{
        {0.25f, 0.75f, 2, 5}, // 2.5 and 7.5 truncate to 2 and 7
        {0.75f, 0.25f, 2, 5}, // reversed range is the same part
        {0.5f, 0.5f, 0, 0},   // equal ends hold no frame
        {-1.0f, 2.0f, 0, 10}, // clamped to the whole clip
        {0.0f, 0.05f, 0, 0},  // less than one frame
        {0.95f, 1.0f, 9, 1},  // the last frame alone
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 0, 10},
    };
    ClipTrimmer trimmer;
    const AudioClip clip = ramp(10);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        const auto result = trimmer.trim(clip, c.start, c.end, 0.0f, 0.0f);
        if (c.length == 0)
        {
            EXPECT_FALSE(result.has_value());
            continue;
        }
        ASSERT_TRUE(result.has_value());
        ASSERT_EQ(result->getNumFrames(), c.length);
        for (std::size_t i = 0; i < c.length; ++i)
            EXPECT_EQ(result->getChannel(0)[i], static_cast<float>(c.firstFrame + i + 1));
    }
}

TEST(ClipTrimmer, FadesInFromSilenceToOneStepBelowFullGain)
{
    const auto result = ClipTrimmer().trim(ramp(10), 0.0f, 1.0f, 0.5f, 0.0f);
    ASSERT_TRUE(result.has_value());
    // Half of 10 frames is a 5-frame fade with gain i / 5, so frame 5 is the first at full gain.
    const std::vector<float> gains{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < gains.size(); ++i)
        EXPECT_FLOAT_EQ(result->getChannel(0)[i], gains[i] * static_cast<float>(i + 1)) << "frame " << i;
}

TEST(ClipTrimmer, FadesOutFromFullGainToOneStepAboveSilence)
{
    const auto result = ClipTrimmer().trim(ramp(10), 0.0f, 1.0f, 0.0f, 0.3f);
    ASSERT_TRUE(result.has_value());
    // A fade of 0.3 covers the last 3 frames with gains 3/3, 2/3 and 1/3. The 7 frames before it
    // must be untouched, hence the exact comparison.
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(result->getChannel(0)[i], static_cast<float>(i + 1));
    EXPECT_FLOAT_EQ(result->getChannel(0)[7], 8.0f);
    EXPECT_FLOAT_EQ(result->getChannel(0)[8], 9.0f * 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(result->getChannel(0)[9], 10.0f * 1.0f / 3.0f);
}

TEST(ClipTrimmer, FadesApplyToTheTrimmedPartOfEveryChannelAndKeepTheRate)
{
    // 0.5..1 of 20 frames is frames 10..19; a full-length fade-in and fade-out overlap.
    const auto result = ClipTrimmer().trim(ramp(20, 2, 44100.0), 0.5f, 1.0f, 1.0f, 1.0f);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->getNumChannels(), 2u);
    EXPECT_EQ(result->getSampleRate(), 44100.0);
    ASSERT_EQ(result->getNumFrames(), 10u);
    for (std::size_t i = 0; i < 10; ++i)
    {
        // Overlapping fades multiply. At i = 5 the gain is 0.5 * 0.5 = 0.25, which turns the
        // source value 16 into 4.
        const float gain = (static_cast<float>(i) / 10.0f) * (1.0f - static_cast<float>(i) / 10.0f);
        EXPECT_FLOAT_EQ(result->getChannel(0)[i], gain * static_cast<float>(11 + i));
        EXPECT_FLOAT_EQ(result->getChannel(1)[i], -gain * static_cast<float>(11 + i));
    }
}

TEST(ClipTrimmer, OutOfRangeFadesAreClampedToTheTrimmedLength)
{
    // The fade-in of -3 is clamped to 0 and the fade-out of 7 to 1, so the gain falls as 1 - i /
    // 4.
    const auto result = ClipTrimmer().trim(ramp(4), 0.0f, 1.0f, -3.0f, 7.0f);
    ASSERT_TRUE(result.has_value());
    // No fade-in; a fade-out over all 4 frames.
    const std::vector<float> expected{1.0f, 2.0f * 0.75f, 3.0f * 0.5f, 4.0f * 0.25f};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(result->getChannel(0)[i], expected[i]);
}
