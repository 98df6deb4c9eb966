/*
 * Tests a low-pass that treats each block as a separate signal, starting from cleared memory every
 * time. It passes samples through untouched until a positive cutoff is set.
 */
#include "dsp/filters/LowPassProcessor.h"

#include "dsp/FilterMeasurements.h"
#include "dsp/SignalFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv::dsp
{
namespace
{
using testing::makeNoise;

// Takes the block by value, so the caller's samples survive for comparison, and copies the result
// out of the view before that local block is destroyed.
std::vector<float> runOnce(LowPassProcessor& filter, std::vector<float> block)
{
    const BufferView out = filter.process(makeMonoView(block.data(), block.size()));
    return std::vector<float>(out.channels[0], out.channels[0] + out.numFrames);
}

TEST(LowPassProcessor, FiltersEachBlockFromZeroMemory)
{
    LowPassProcessor filter(48000.0f, 64);
    filter.setCutoff(2000.0f);
    const std::vector<float> block = makeNoise(64, 1);
    const std::vector<float> first = runOnce(filter, block);
    EXPECT_EQ(runOnce(filter, block), first);
    // Guards against a filter that does nothing, which would also give equal results twice.
    EXPECT_NE(first, block);
}

TEST(LowPassProcessor, AttenuatesAboveTheCutoff)
{
    const double db = testing::gainDbAt(10000.0f,
                                        [](std::vector<float> signal)
                                        {
                                            // The whole signal goes through as one block, since
                                            // splitting it would restart the filter and add a
                                            // transient at each edge.
                                            LowPassProcessor filter(48000.0f, signal.size());
                                            filter.setCutoff(1000.0f);
                                            return runOnce(filter, std::move(signal));
                                        });
    EXPECT_NEAR(db, -42.74, 0.1); // a decade up, steeper than analogue through bilinear warping
}

TEST(LowPassProcessor, PassesUnchangedUntilACutoffIsSetAndForNonPositiveCutoffs)
{
    const std::vector<float> block = makeNoise(32, 2);
    LowPassProcessor fresh(48000.0f, 32);
    EXPECT_EQ(runOnce(fresh, block), block);
    for (float cutoff : {0.0f, -100.0f})
    {
        LowPassProcessor filter(48000.0f, 32);
        // A working cutoff is set first, so the next call has to switch filtering off again.
        filter.setCutoff(1000.0f);
        filter.setCutoff(cutoff);
        EXPECT_EQ(runOnce(filter, block), block);
    }
}

TEST(LowPassProcessor, ClampsTheCutoffBelowNyquist)
{
    LowPassProcessor filter(48000.0f, 8);
    // The getter reports a quarter of the rate even though no filtering happens yet.
    EXPECT_EQ(filter.getCutoff(), 12000.0f);
    filter.setCutoff(100000.0f);
    EXPECT_FLOAT_EQ(filter.getCutoff(), 23976.0f);
}

} // namespace
} // namespace qv::dsp
