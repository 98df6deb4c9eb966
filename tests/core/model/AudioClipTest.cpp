/*
 * Checks how an audio clip guards its invariants and how the free functions built on it behave.
 * The constructor tests fix which channel sets and rates are refused, in which order the checks
 * run and what the caller still owns afterwards. The later tests take valid clips through
 * extractChannel, mixClips and makeSharedClip, and compare samples, rate and channel count of the
 * result with values worked out by hand.
 */
#include "core/model/AudioClip.h"
#include "core/model/InvalidAudioClipException.h"
#include "core/model/OutOfRangeException.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace qv::orvela::core;

namespace
{

using Channels = std::vector<std::vector<float>>;

AudioClip clipOf(Channels channels, double sampleRate)
{
    return AudioClip(std::move(channels), sampleRate);
}

// One refused input with its exact message. The channels also serve as the untouched reference for
// the comparison after the throw.
struct InvalidClipCase
{
    const char* label;
    Channels channels;
    double sampleRate;
    const char* message;
};

} // namespace

TEST(AudioClip, RejectsBrokenInvariantsWithTheFirstFailingMessage)
{
    // The second case breaks two rules at once and expects the rate message, so the rate is
    // checked before the channel count. An empty channel gets no exemption from the length rule: 0
    // frames beside 1 is refused like 10 beside 11.
    const std::vector<InvalidClipCase> cases = {
        {"zero rate", {{0.0f}}, 0.0, "AudioClip sample rate must not be zero"},
        {"zero rate wins over three channels", {{1.0f}, {1.0f}, {1.0f}}, 0.0, "AudioClip sample rate must not be zero"},
        {"no channels", {}, 48000.0, "AudioClip must have exactly one or two channels"},
        {"three channels", {{1.0f}, {1.0f}, {1.0f}}, 48000.0, "AudioClip must have exactly one or two channels"},
        {"unequal lengths",
         {std::vector<float>(10), std::vector<float>(11)},
         48000.0,
         "AudioClip channels must have equal length"},
        {"empty beside non-empty", {{}, {1.0f}}, 48000.0, "AudioClip channels must have equal length"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The constructor gets a copy, so that c.channels still holds the original samples to
        // compare with.
        Channels input = c.channels;
        try
        {
            // std::move alone takes nothing. The samples stay in input as long as the constructor
            // validates before it moves them out; a by-value parameter would empty input even when
            // the constructor throws.
            AudioClip clip(std::move(input), c.sampleRate);
            // ADD_FAILURE, unlike FAIL, does not return, so the remaining cases still run.
            ADD_FAILURE() << "no exception";
        }
        catch (const InvalidAudioClipException& e)
        {
            // The std::string makes this compare text; two const char pointers would be compared
            // by address.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // A refused clip must not have taken the caller's samples.
        EXPECT_EQ(input, c.channels);
    }
}

TEST(AudioClip, ReportsShapeRateAndDuration)
{
    const auto stereo = clipOf({std::vector<float>(24000, 0.5f), std::vector<float>(24000, -0.5f)}, 48000.0);
    EXPECT_EQ(stereo.getNumChannels(), 2u);
    EXPECT_EQ(stereo.getNumFrames(), 24000u);
    EXPECT_DOUBLE_EQ(stereo.getSampleRate(), 48000.0);
    // 24000 frames / 48000 Hz = 0.5 s; the frames of the two channels are not added up.
    EXPECT_DOUBLE_EQ(stereo.getDuration(), 0.5);
    EXPECT_FALSE(stereo.isEmpty());
    EXPECT_EQ(stereo.getChannel(1)[0], -0.5f);

    // One channel without frames is a valid clip, unlike a clip without channels. Its duration is
    // 0 / 44100 = 0.
    const auto empty = clipOf({{}}, 44100.0);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.getNumFrames(), 0u);
    EXPECT_EQ(empty.getDuration(), 0.0);
}

TEST(AudioClip, ChannelIndexOutOfRangeThrows)
{
    const auto stereo = clipOf({{1.0f}, {2.0f}}, 48000.0);
    // EXPECT_THROW checks just the type, so the message needs a catch block of its own.
    try
    {
        (void)stereo.getChannel(2);
        FAIL() << "no exception";
    }
    catch (const OutOfRangeException& e)
    {
        EXPECT_STREQ(e.what(), "AudioClip channel index out of range");
    }
    // Index 1 is valid for a stereo clip but not for this mono one: the limit is the clip's own
    // channel count. The standard base class must catch it too.
    EXPECT_THROW((void)clipOf({{1.0f}}, 48000.0).getChannel(1), std::out_of_range);
}

TEST(AudioClip, ExtractChannelScalesByChannelCountAndKeepsRate)
{
    const auto stereo = clipOf({{1.0f, 1.0f}, {-0.5f, -0.5f}}, 44100.0);
    const auto right = extractChannel(stereo, 1);
    EXPECT_EQ(right.getNumChannels(), 1u);
    // Each sample is divided by the number of channels in the source: -0.5 / 2 = -0.25. These
    // values are exact in binary, so plain equality is enough.
    EXPECT_EQ(right.getChannel(0), (std::vector<float>{-0.25f, -0.25f}));
    EXPECT_DOUBLE_EQ(right.getSampleRate(), 44100.0);
    EXPECT_EQ(extractChannel(stereo, 0).getChannel(0), (std::vector<float>{0.5f, 0.5f}));

    const auto mono = clipOf({{0.3f, -0.7f}}, 96000.0);
    // With one channel the factor is 1, so even 0.3 and -0.7, which have no exact binary form,
    // must come back unchanged.
    EXPECT_EQ(extractChannel(mono, 0).getChannel(0), mono.getChannel(0));

    EXPECT_THROW(extractChannel(mono, 1), OutOfRangeException);
}

TEST(AudioClip, MixClipsSumsFromFrameZeroAndTakesFirstRate)
{
    const auto mono = clipOf({{1.0f, 2.0f, 3.0f}}, 48000.0);
    const auto stereo = clipOf({{10.0f, 20.0f, 30.0f, 40.0f, 50.0f}, {-1.0f, -2.0f, -3.0f, -4.0f, -5.0f}}, 44100.0);

    const auto mixed = mixClips(mono, stereo);
    EXPECT_EQ(mixed.getNumChannels(), 2u);
    // Frames are added index by index without resampling, although the rates differ; the result
    // just carries the rate of the first argument.
    EXPECT_DOUBLE_EQ(mixed.getSampleRate(), 48000.0);
    // The mono clip counts as silence after its third frame: 1 + 10, 2 + 20, 3 + 30, then 40 and
    // 50 alone.
    EXPECT_EQ(mixed.getChannel(0), (std::vector<float>{11.0f, 22.0f, 33.0f, 40.0f, 50.0f}));
    // A mono clip is added to channel 0 and is not spread over both channels, so channel 1 stays
    // as it was.
    EXPECT_EQ(mixed.getChannel(1), stereo.getChannel(1));

    const auto reversed = mixClips(stereo, mono);
    EXPECT_DOUBLE_EQ(reversed.getSampleRate(), 44100.0);
    EXPECT_EQ(reversed.getChannel(0), mixed.getChannel(0));
    EXPECT_EQ(reversed.getChannel(1), mixed.getChannel(1));
}

TEST(AudioClip, SplitAndMixOfStereoRestoresHalfLevelSum)
{
    // Rendering each channel apart and summing must give (left + right) / 2 in both ears of a
    // straight pass-through; a wrong factor would change the level of every stereo render.
    const auto stereo = clipOf({{0.8f, -0.4f}, {0.2f, 0.6f}}, 48000.0);
    const auto left = extractChannel(stereo, 0);
    const auto right = extractChannel(stereo, 1);
    const auto sum = mixClips(left, right);
    ASSERT_EQ(sum.getNumChannels(), 1u);
    // 0.8 / 2 + 0.2 / 2 = 0.5, and in the next frame -0.4 / 2 + 0.6 / 2 = 0.1. Rounding may touch
    // the last bits, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(sum.getChannel(0)[0], 0.5f);
    EXPECT_FLOAT_EQ(sum.getChannel(0)[1], 0.1f);
}

TEST(AudioClip, MakeSharedClipNullOnlyForAbsentClip)
{
    EXPECT_EQ(makeSharedClip(std::nullopt), nullptr);

    // Null stands for an absent clip; a clip that is present but has no frames still gets an
    // object.
    const auto emptyClip = makeSharedClip(clipOf({{}}, 48000.0));
    ASSERT_NE(emptyClip, nullptr);
    EXPECT_TRUE(emptyClip->isEmpty());

    const auto shared = makeSharedClip(clipOf({{0.25f}, {-0.25f}}, 96000.0));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->getNumChannels(), 2u);
    EXPECT_EQ(shared->getChannel(1)[0], -0.25f);
    EXPECT_DOUBLE_EQ(shared->getSampleRate(), 96000.0);
}

TEST(AudioClip, MovedFromClipReadsAsEmpty)
{
    // makeSharedClip moves out of an optional that stays engaged; reading the husk must be safe.
    std::optional<AudioClip> source = clipOf({{1.0f, 2.0f}}, 48000.0);
    const auto shared = makeSharedClip(std::move(source));
    ASSERT_TRUE(source.has_value());
    // The move may have taken the channel list itself, so the frame count must not rely on a first
    // channel being there.
    EXPECT_EQ(source->getNumFrames(), 0u);
    EXPECT_TRUE(source->isEmpty());
    EXPECT_EQ(shared->getNumFrames(), 2u);
}
