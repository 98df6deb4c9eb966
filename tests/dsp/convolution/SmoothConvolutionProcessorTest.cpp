/*
 * Tests the processor that glides from one response to another within a block, and the
 * overlap-and-add processor that joins its results. The smooth processor takes the input, the old
 * response and the new response as three channels of N frames and returns one channel of 2N - 1
 * frames. Overlap-and-add then turns each of these longer results into N output frames and carries
 * the rest into the next call, so blocks must be passed in order.
 */
#include "dsp/factory/Factory.h"
#include "dsp/processing/DspException.h"

#include "dsp/SignalFixtures.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv::dsp
{
namespace
{
using testing::makeNoise;

// The view holds plain pointers, so the vectors must stay alive and keep their size while it is in
// use. The frame count comes from the first vector alone; the other two must be at least as long.
BufferView threeChannels(std::vector<float>& a, std::vector<float>& b, std::vector<float>& c)
{
    BufferView view;
    view.channels[0] = a.data();
    view.channels[1] = b.data();
    view.channels[2] = c.data();
    view.numChannels = 3;
    view.numFrames = a.size();
    return view;
}

// The blend position is i / (N - 1), which for a block of one sample would divide by zero.
TEST(SmoothConvolutionProcessor, RefusesBlockSizesBelowTwo)
{
    for (std::size_t size : {0u, 1u})
    {
        try
        {
            Factory().createSmoothConvolutionProcessor(size);
            // ADD_FAILURE records the failure without leaving the test, so the other size is still
            // tried.
            ADD_FAILURE() << "block size " << size << " accepted";
        }
        catch (const DspException& error)
        {
            EXPECT_STREQ(error.what(), "SmoothConvolutionProcessor requires a block size of at least two");
        }
    }
    EXPECT_NO_THROW(Factory().createSmoothConvolutionProcessor(2));
}

TEST(SmoothConvolutionProcessor, EqualResponsesGiveThePlainConvolution)
{
    const std::size_t n = 16;
    auto processor = Factory().createSmoothConvolutionProcessor(n);
    std::vector<float> signal = makeNoise(n, 1);
    std::vector<float> response = makeNoise(n, 2);
    // With equal responses the blend (1 - t) * r + t * r is r at every t, so the result must be an
    // ordinary convolution. The full length of 16 + 16 - 1 = 31 frames is compared, including the
    // tail after the block.
    std::vector<float> sameResponse = response;
    const BufferView out = processor->process(threeChannels(signal, response, sameResponse));
    ASSERT_EQ(out.numChannels, 1u);
    ASSERT_EQ(out.numFrames, 2 * n - 1);
    const std::vector<double> expected = testing::directConvolution(signal, response, 2 * n - 1);
    for (std::size_t i = 0; i < 2 * n - 1; ++i)
        EXPECT_NEAR(out.channels[0][i], expected[i], 1e-5) << i;
}

// The length comes from the expected values, so actual must point to at least that many samples.
void expectBlendNear(const float* actual, const std::vector<float>& expected, float tolerance = 1e-5f)
{
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "sample " << i;
}

/** The literal algorithm: input sample i meets the blend of the two responses at t = i / (N - 1). */
std::vector<double> glidingReference(const std::vector<float>& x, const std::vector<float>& oldResponse,
                                     const std::vector<float>& newResponse)
{
    // The length must be at least two, as t divides by n - 1. For n = 4 the steps are 0, 1/3, 2/3
    // and 1, so input sample 1 meets taps of 1 and -1 as 2/3 - 1/3 = 1/3.
    const std::size_t n = x.size();
    std::vector<double> out(2 * n - 1, 0.0);
    for (std::size_t i = 0; i < n; ++i)
    {
        const double t = static_cast<double>(i) / static_cast<double>(n - 1);
        for (std::size_t j = 0; j < n; ++j)
            out[i + j] += x[i] * ((1.0 - t) * oldResponse[j] + t * newResponse[j]);
    }
    return out;
}

TEST(SmoothConvolutionProcessor, GlidesFromTheOldResponseToTheNew)
{
    // An impulse at the first sample hears only the old response, at the last only the new one.
    const std::size_t n = 4;
    auto processor = Factory().createSmoothConvolutionProcessor(n);
    std::vector<float> oldResponse = {1, 2, 3, 4};
    std::vector<float> newResponse = {-1, -2, -3, -4};
    std::vector<float> first = {1, 0, 0, 0};
    BufferView out = processor->process(threeChannels(first, oldResponse, newResponse));
    expectBlendNear(out.channels[0], {1, 2, 3, 4, 0, 0, 0});

    // The impulse is the fourth sample, so t is 1 and the negated response starts at output frame
    // 3.
    std::vector<float> last = {0, 0, 0, 1};
    out = processor->process(threeChannels(last, oldResponse, newResponse));
    expectBlendNear(out.channels[0], {0, 0, 0, -1, -2, -3, -4}); // the previous block's result is gone
}

TEST(SmoothConvolutionProcessor, MatchesThePerSampleBlendAcrossChangingResponses)
{
    // Blocks chain as in a virtual source (each new response returns as the next old one), with
    // one block whose old response is not the previous new one, and odd and even block sizes.
    for (std::size_t n : {256u, 37u, 2u})
    {
        SCOPED_TRACE(n);
        auto processor = Factory().createSmoothConvolutionProcessor(n);
        std::vector<float> previous = makeNoise(n, 40);
        for (unsigned block = 0; block < 5; ++block)
        {
            std::vector<float> x = makeNoise(n, 50 + block);
            std::vector<float> current = makeNoise(n, 60 + block);
            // Block 3 breaks the chain. A processor that took its last new response for the old
            // one without checking would get blocks 1, 2 and 4 right and fail here.
            std::vector<float> old = block == 3 ? makeNoise(n, 99) : previous;
            const std::vector<double> expected = glidingReference(x, old, current);
            const BufferView out = processor->process(threeChannels(x, old, current));
            ASSERT_EQ(out.numFrames, 2 * n - 1);
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_NEAR(out.channels[0][i], expected[i], 2e-5) << "block " << block << " sample " << i;
            previous = current;
        }
    }
}

TEST(SmoothConvolutionProcessor, ProcessAllocatesNothing)
{
    auto processor = Factory().createSmoothConvolutionProcessor(256);
    std::vector<float> x = makeNoise(256, 1), a = makeNoise(256, 2), b = makeNoise(256, 3);
    qv::testing::AllocationCounter allocations;
    // The responses swap places on each call, so the new response of one block is the old one of
    // the next, as in a chained stream.
    for (int block = 0; block < 10; ++block)
        processor->process(block % 2 == 0 ? threeChannels(x, a, b) : threeChannels(x, b, a));
    EXPECT_EQ(allocations.count(), 0u);
}

TEST(OverlapAndAddProcessor, JoinsBlockResultsIntoTheContinuousConvolution)
{
    const std::size_t n = 256;
    Factory factory;
    auto smooth = factory.createSmoothConvolutionProcessor(n);
    // The arguments are the frames put out per call and the largest result taken in, here 256 and
    // 511.
    auto overlap = factory.createOverlapAndAddProcessor(n, 2 * n - 1);
    std::vector<float> signal = makeNoise(6 * n, 3);
    std::vector<float> response = makeNoise(n, 4);
    std::vector<float> sameResponse = response;
    const std::vector<double> expected = testing::directConvolution(signal, response, signal.size());
    // Each result reaches 255 frames past its own block, and these must be added to the next one.
    // The first frame of block 1, for example, is frame 0 of its own result plus frame 256 of the
    // result before.
    for (std::size_t b = 0; b < 6; ++b)
    {
        std::vector<float> block(signal.begin() + b * n, signal.begin() + (b + 1) * n);
        const BufferView result = overlap->process(smooth->process(threeChannels(block, response, sameResponse)));
        ASSERT_EQ(result.numFrames, n);
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_NEAR(result.channels[0][i], expected[b * n + i], 1e-4) << "block " << b << " sample " << i;
    }
}

TEST(OverlapAndAddProcessor, MaxSizeBelowBlockSizeOutputsTheFramePaddedWithZeros)
{
    auto overlap = Factory().createOverlapAndAddProcessor(4, 2);
    std::vector<float> frame = {3, 5};
    // The second call must give the same output as the first, which shows that nothing is carried
    // over when the input is shorter than the block.
    for (int call = 0; call < 2; ++call)
    {
        const BufferView out = overlap->process(makeMonoView(frame.data(), 2));
        EXPECT_EQ(std::vector<float>(out.channels[0], out.channels[0] + 4), (std::vector<float>{3, 5, 0, 0}));
    }
}

} // namespace
} // namespace qv::dsp
