/*
 * Checks small block processors against values worked out by hand: linear blending of two
 * channels, a weighted sum of three, and a raised-cosine window. Each processor comes from a
 * Factory, gets its parameters through setters where it has them, and then processes a BufferView
 * built over local vectors. A further test feeds several processors blocks of the wrong shape and
 * compares the exception texts exactly, so rewording a message breaks it.
 */
#include "dsp/factory/Factory.h"
#include "dsp/processing/DspException.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv::dsp
{
namespace
{

// The view only borrows the vectors' storage, so the channels must outlive it and must not be
// resized while it is in use. The frame count is not checked against the vectors' length; the
// caller must keep it within them.
BufferView viewOf(std::vector<std::vector<float>>& channels, std::size_t frames)
{
    BufferView view;
    for (std::size_t c = 0; c < channels.size(); ++c)
        view.channels[c] = channels[c].data();
    view.numChannels = channels.size();
    view.numFrames = frames;
    return view;
}

TEST(InterpolationProcessor, BlendsAndExtrapolatesUnclamped)
{
    auto interpolator = Factory().createInterpolationProcessor(3);
    std::vector<std::vector<float>> channels = {{1, 2, 3}, {3, 6, -1}};
    struct Case
    {
        float position;
        std::vector<float> expected;
    };
    // Expected values follow a + position * (b - a). At 0.25 the third sample is 3 + 0.25 * (-1 -
    // 3) = 2, and at -1 it is 3 + 4 = 7. Positions outside 0 to 1 extend the line and are not
    // clamped.
    const Case cases[] = {
        {0.0f, {1, 2, 3}}, {1.0f, {3, 6, -1}}, {0.25f, {1.5f, 3, 2}}, {1.5f, {4, 8, -3}}, {-1.0f, {-1, -2, 7}}};
    for (const Case& c : cases)
    {
        interpolator->setPosition(c.position);
        const BufferView out = interpolator->process(viewOf(channels, 3));
        ASSERT_EQ(out.numChannels, 1u);
        ASSERT_EQ(out.numFrames, 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(out.channels[0][i], c.expected[i]) << "position " << c.position;
    }
}

TEST(TriangleInterpolationProcessor, WeightsThreeChannelsAsGiven)
{
    auto interpolator = Factory().createTriangleInterpolationProcessor(2);
    std::vector<std::vector<float>> channels = {{1, 10}, {2, 20}, {4, 40}};
    const BufferView silent = interpolator->process(viewOf(channels, 2));
    EXPECT_EQ(silent.channels[0][0], 0.0f); // weights start at zero
    interpolator->setWeights(1.0f, 0.5f, 2.0f);
    const BufferView out = interpolator->process(viewOf(channels, 2));
    // 1 * 1 + 0.5 * 2 + 2 * 4 = 10. The weights sum to 3.5, so this also shows that they are not
    // normalised.
    EXPECT_FLOAT_EQ(out.channels[0][0], 10.0f);
    EXPECT_FLOAT_EQ(out.channels[0][1], 100.0f);
}

TEST(BlockShapeChecks, ReportChannelCountBeforeFrameCountWithExactTexts)
{
    Factory factory;
    auto interpolation = factory.createInterpolationProcessor(4);
    auto triangle = factory.createTriangleInterpolationProcessor(4);
    auto smooth = factory.createSmoothConvolutionProcessor(4);
    auto overlap = factory.createOverlapAndAddProcessor(4, 7);
    std::vector<std::vector<float>> one(1, std::vector<float>(8)), two(2, std::vector<float>(8)),
        three(3, std::vector<float>(8));
    struct Case
    {
        IProcessor* processor;
        std::vector<std::vector<float>>* channels;
        std::size_t frames;
        const char* message;
    };
    // The first row of each pair has both a wrong channel count and a wrong frame count, and the
    // channel message must win. The vectors hold 8 samples, so views of 5 frames stay inside their
    // storage.
    const Case cases[] = {
        {interpolation.get(), &three, 5, "InterpolationProcessor requires exactly two channels"},
        {interpolation.get(), &two, 5, "InterpolationProcessor input size does not match block size"},
        {triangle.get(), &two, 5, "TriangleInterpolationProcessor requires exactly three channels"},
        {triangle.get(), &three, 5, "TriangleInterpolationProcessor input size does not match block size"},
        {smooth.get(), &two, 5, "SmoothConvolutionProcessor requires exactly three channels"},
        {smooth.get(), &three, 5, "SmoothConvolutionProcessor input size does not match block size"},
        {overlap.get(), &two, 4, "OverlapAndAddProcessor requires exactly one channel"},
        {overlap.get(), &one, 4, "OverlapAndAddProcessor input size does not match max size"},
    };
    for (const Case& c : cases)
    {
        try
        {
            c.processor->process(viewOf(*c.channels, c.frames));
            ADD_FAILURE() << "no exception, expected: " << c.message;
        }
        catch (const DspException& error)
        {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(HannWindowProcessor, HandlesEmptySingleAndSymmetricWindows)
{
    auto window = Factory().createHannWindowProcessor();
    std::vector<float> samples = {5.0f, 5.0f, 5.0f, 5.0f, 5.0f};

    const BufferView empty = window->process(makeMonoView(samples.data(), 0));
    EXPECT_EQ(empty.numChannels, 0u);
    EXPECT_EQ(empty.numFrames, 0u);

    const BufferView single = window->process(makeMonoView(samples.data(), 1));
    ASSERT_EQ(single.numFrames, 1u);
    EXPECT_EQ(single.channels[0][0], 5.0f);

    const BufferView three = window->process(makeMonoView(samples.data(), 3));
    ASSERT_EQ(three.numFrames, 3u);
    EXPECT_NEAR(three.channels[0][0], 0.0f, 1e-7f);
    EXPECT_NEAR(three.channels[0][1], 5.0f, 1e-6f);
    EXPECT_NEAR(three.channels[0][2], 0.0f, 1e-7f);

    // With N samples the window is 0.5 * (1 - cos(2 * pi * i / (N - 1))), so for N = 5 samples 1
    // and 3 are halved: 5 * 0.5 = 2.5.
    const BufferView five = window->process(makeMonoView(samples.data(), 5));
    EXPECT_NEAR(five.channels[0][1], 2.5f, 1e-6f);
    EXPECT_NEAR(five.channels[0][3], 2.5f, 1e-6f);
}

} // namespace
} // namespace qv::dsp
