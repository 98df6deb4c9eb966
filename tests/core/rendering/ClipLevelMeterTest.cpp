/*
 * Measures clips of constant or marked samples and checks the level reported for each channel.
 * Levels run linearly in decibels from 0 at -60 dB to 1 at full scale and are held within that
 * range. Constant clips test the scale and the gain, while clips that are loud only in chosen
 * frames show which frames the measuring window covers.
 */
#include "core/rendering/ClipLevelMeter.h"

#include "core/model/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

using qv::orvela::core::AudioClip;
using Meter = qv::orvela::core::ClipLevelMeter;

// Makes one channel per value. With zero frames the channels still exist but are empty, which the
// empty-clip test relies on.
AudioClip constantClip(std::vector<float> channelValues, std::size_t frames, double rate = 48000.0)
{
    std::vector<std::vector<float>> channels;
    for (const float value : channelValues)
        channels.emplace_back(frames, value);
    return AudioClip(std::move(channels), rate);
}

TEST(ClipLevelMeter, ConstantSignalsMapOntoTheSixtyDecibelScale)
{
    struct Case
    {
        float sample;
        float gainDb;
        float expected;
    };
    // A sample of 0.1 is -20 dB, so it gives (60 - 20) / 60 = 2/3, and 20 dB of gain lifts it to
    // 1. Full scale with 6 dB more stays at 1, and 0.001 sits at -60 dB, the bottom.
    const Case cases[] = {
        {0.5f, 0.0f, static_cast<float>((60.0 - 20.0 * std::log10(2.0)) / 60.0)},
        {1.0f, 0.0f, 1.0f},
        {1.0f, 6.0f, 1.0f},
        {0.1f, 0.0f, 2.0f / 3.0f},
        {0.1f, 20.0f, 1.0f},
        {0.5f, -6.0206f, static_cast<float>((60.0 - 2.0 * 6.0206) / 60.0)},
        {0.0f, 0.0f, 0.0f},
        {0.001f, 0.0f, 0.0f},
    };
    Meter meter;
    for (const auto& c : cases)
    {
        const auto levels = meter.measureLevels(constantClip({c.sample}, 4800), 0.5f, c.gainDb);
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_NEAR(levels[0], c.expected, 1e-4) << c.sample << " at " << c.gainDb << " dB";
    }
}

TEST(ClipLevelMeter, MeasuresEachChannelApart)
{
    Meter meter;
    const auto levels = meter.measureLevels(constantClip({1.0f, 0.1f}, 4800), 0.3f, 0.0f);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_NEAR(levels[0], 1.0f, 1e-5);
    EXPECT_NEAR(levels[1], 2.0f / 3.0f, 1e-5);
}

TEST(ClipLevelMeter, EmptyClipGivesOneZeroPerChannel)
{
    Meter meter;
    EXPECT_EQ(meter.measureLevels(constantClip({1.0f, 1.0f}, 0), 0.5f, 0.0f), (std::vector<float>{0.0f, 0.0f}));
}

// A clip loud only in chosen frames shows which frames the window covers: its level is the
// mean square of the loud frames inside the window.
float levelOfMarkedFrames(std::size_t frames, std::size_t loudFrom, std::size_t loudTo, float position,
                          double rate = 48000.0)
{
    std::vector<float> samples(frames, 0.0f);
    for (auto i = loudFrom; i < loudTo; ++i)
        samples[i] = 1.0f;
    return Meter().measureLevels(AudioClip({samples}, rate), position, 0.0f)[0];
}

// With a share p of the frames at 1 and the rest at 0, the root mean square is sqrt(p): half loud
// is about -3.01 dB, or 0.95. Nothing is clamped here, so p must be above zero.
float levelOfFraction(double loudFraction)
{
    return static_cast<float>((20.0 * std::log10(std::sqrt(loudFraction)) + 60.0) / 60.0);
}

TEST(ClipLevelMeter, WindowCoversThirtyMillisecondsAroundThePosition)
{
    // Position 0 measures frames 0..719: the loud first 720 frames fill the window exactly.
    EXPECT_NEAR(levelOfMarkedFrames(48000, 0, 720, 0.0f), 1.0f, 1e-5);
    EXPECT_NEAR(levelOfMarkedFrames(48000, 0, 360, 0.0f), levelOfFraction(0.5), 1e-5);
    // Position 1 measures the last 720 frames.
    EXPECT_NEAR(levelOfMarkedFrames(48000, 48000 - 720, 48000, 1.0f), 1.0f, 1e-5);
    // The one loud frame lies just before the window, so any level above zero would mean the
    // window is too long.
    EXPECT_NEAR(levelOfMarkedFrames(48000, 48000 - 721, 48000 - 720, 1.0f), 0.0f, 1e-5);
    // Centred: frames 23280..24719 around frame 24000; half of them loud.
    EXPECT_NEAR(levelOfMarkedFrames(48000, 24000 - 720, 24000, 0.5f), levelOfFraction(0.5), 1e-5);
    // 661 frames each side at 44.1 kHz.
    EXPECT_NEAR(levelOfMarkedFrames(44100, 0, 661, 0.0f, 44100.0), 1.0f, 1e-5);
    // 15 ms at 44.1 kHz is 661.5 frames, cut to 661, so frame 661 is already outside.
    EXPECT_NEAR(levelOfMarkedFrames(44100, 661, 662, 0.0f, 44100.0), 0.0f, 1e-5);
}

TEST(ClipLevelMeter, ShortClipIsMeasuredWholeAtAnyPosition)
{
    // Half a window is 720 frames, more than the whole clip, so every centre covers all 500.
    // Positions outside 0 to 1 and NaN must give that same level.
    for (const float position : {0.0f, 0.5f, 1.0f, -3.0f, 7.0f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_NEAR(levelOfMarkedFrames(500, 0, 250, position), levelOfFraction(0.5), 1e-5) << position;
}

} // namespace
