/*
 * Measures a second-order filter processor from outside, by setting its frequency, Q and gain and
 * then running signals through it. Response tests build a fresh filter for each measurement, so no
 * earlier signal rings into the next. The remaining tests cover what a gain figure can't show:
 * stored settings, exact pass-through, silence for shelf gains at or below zero, memory carried
 * between blocks, and freedom from allocation once the filter exists.
 */
#include "dsp/filters/BiquadFilterProcessor.h"
#include "dsp/factory/Factory.h"

#include "dsp/FilterMeasurements.h"
#include "dsp/SignalFixtures.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv::dsp
{
namespace
{
using testing::gainDbAt;
using testing::makeNoise;
using testing::processInBlocks;

// At 48 kHz the starting frequency is 48000 / 4 = 12000 Hz. The upper limit is 0.4995 of the rate,
// 23976 Hz, just under the 24000 Hz Nyquist frequency, and both frequency and Q have a floor of
// 0.001, so zero is never stored for either.
TEST(BiquadFilterProcessor, StartsAtAQuarterOfTheRateAndClampsItsSettings)
{
    BiquadFilterProcessor filter(BiquadFilterType::Peak, 48000.0f, 16);
    EXPECT_EQ(filter.getFrequency(), 12000.0f);
    EXPECT_EQ(filter.getQ(), 0.70710677f);
    EXPECT_EQ(filter.getGain(), 1.0f);
    filter.setFrequency(30000.0f);
    EXPECT_FLOAT_EQ(filter.getFrequency(), 23976.0f);
    filter.setFrequency(0.0f);
    EXPECT_EQ(filter.getFrequency(), 0.001f);
    filter.setQ(0.0f);
    EXPECT_EQ(filter.getQ(), 0.001f);
    // Gain is kept as given, even when negative; its effect on the sound depends on the shape.
    filter.setGain(-3.0f);
    EXPECT_EQ(filter.getGain(), -3.0f);
}

TEST(BiquadFilterProcessor, ShapesHaveTheirCookbookResponses)
{
    struct Case
    {
        const char* name;
        BiquadFilterType type;
        float frequency;
        float gain;
        float probe;
        double expectedDb;
        double toleranceDb;
    };
    // Gains are linear amplitudes: 4 is 12.04 dB and 0.5 is -6.02 dB. Q stays at its default
    // 0.7071, which is also the amplitude at the corner, hence -3.01 dB. For the low-pass at 10
    // kHz, tan(pi * 10000 / 48000) / tan(pi * 1000 / 48000) is about 11.71, and its square gives
    // -42.74 dB where an analogue filter would give -40.
    const Case cases[] = {
        {"low-pass passband", BiquadFilterType::LowPass, 1000, 1, 100, 0.0, 0.1},
        {"low-pass corner", BiquadFilterType::LowPass, 1000, 1, 1000, -3.01, 0.1},
        {"low-pass stopband (bilinear warping)", BiquadFilterType::LowPass, 1000, 1, 10000, -42.74, 0.1},
        {"high-pass passband", BiquadFilterType::HighPass, 1000, 1, 10000, 0.0, 0.1},
        {"high-pass corner", BiquadFilterType::HighPass, 1000, 1, 1000, -3.01, 0.1},
        {"high-pass stopband", BiquadFilterType::HighPass, 1000, 1, 100, -40.0, 0.1},
        {"low shelf plateau", BiquadFilterType::LowShelf, 250, 2, 20, 6.02, 0.1},
        {"low shelf top", BiquadFilterType::LowShelf, 250, 2, 15000, 0.0, 0.1},
        {"high shelf plateau", BiquadFilterType::HighShelf, 4000, 0.5f, 20000, -6.02, 0.2},
        {"high shelf bottom", BiquadFilterType::HighShelf, 4000, 0.5f, 50, 0.0, 0.1},
        {"peak centre", BiquadFilterType::Peak, 1000, 4, 1000, 12.04, 0.1},
        {"peak far away", BiquadFilterType::Peak, 1000, 4, 20000, 0.0, 0.3},
        {"unknown shape", static_cast<BiquadFilterType>(7), 1000, 4, 1000, 0.0, 1e-6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const double db = gainDbAt(c.probe,
                                   [&](std::vector<float> signal)
                                   {
                                       BiquadFilterProcessor filter(c.type, 48000.0f, 256);
                                       filter.setFrequency(c.frequency);
                                       filter.setGain(c.gain);
                                       return processInBlocks(filter, std::move(signal), 256);
                                   });
        EXPECT_NEAR(db, c.expectedDb, c.toleranceDb);
    }
}

TEST(BiquadFilterProcessor, IdentityCasesPassTheSignalUnchanged)
{
    const std::vector<float> signal = makeNoise(300, 5);
    BiquadFilterProcessor unknown(static_cast<BiquadFilterType>(7), 48000.0f, 300);
    // The gain is left at its default of 1, which makes both sides of the shelf equal.
    BiquadFilterProcessor unityShelf(BiquadFilterType::LowShelf, 48000.0f, 300);
    unityShelf.setFrequency(700.0f);
    const std::vector<float> throughUnknown = processInBlocks(unknown, signal, 300);
    const std::vector<float> throughShelf = processInBlocks(unityShelf, signal, 300);
    EXPECT_EQ(throughUnknown, signal);
    // The shelf is allowed rounding error, while the unknown shape above must match bit for bit.
    for (std::size_t i = 0; i < signal.size(); ++i)
        EXPECT_NEAR(throughShelf[i], signal[i], 1e-5f);
}

TEST(BiquadFilterProcessor, NonPositiveShelfGainSilencesButPeakStaysFinite)
{
    const std::vector<float> signal = makeNoise(256, 6);
    // Both zero and a negative gain are tried, because neither has a decibel value. A shelf must
    // then give exact zeros; a peak need only avoid infinities and NaN.
    for (float gain : {0.0f, -1.0f})
    {
        BiquadFilterProcessor shelf(BiquadFilterType::HighShelf, 48000.0f, 256);
        shelf.setGain(gain);
        EXPECT_EQ(processInBlocks(shelf, signal, 256), std::vector<float>(256, 0.0f));
        BiquadFilterProcessor peak(BiquadFilterType::Peak, 48000.0f, 256);
        peak.setFrequency(1000.0f);
        peak.setGain(gain);
        for (float sample : processInBlocks(peak, signal, 256))
            ASSERT_TRUE(std::isfinite(sample));
    }
}

// Blocks of 37 divide 1000 samples into 27 full blocks and one last block of a single sample.
// Exact equality with the single 1000-sample run means the filter state passes over every block
// edge without being reset or rounded differently.
TEST(BiquadFilterProcessor, KeepsItsMemoryAcrossBlocksOfAnyLength)
{
    const std::vector<float> signal = makeNoise(1000, 7);
    BiquadFilterProcessor whole(BiquadFilterType::LowPass, 48000.0f, 1000);
    BiquadFilterProcessor pieces(BiquadFilterType::LowPass, 48000.0f, 64);
    whole.setFrequency(500.0f);
    pieces.setFrequency(500.0f);
    EXPECT_EQ(processInBlocks(pieces, signal, 37), processInBlocks(whole, signal, 1000));
}

TEST(BiquadFilterProcessor, ProcessAndSettersAllocateNothingUpToTheBlockSize)
{
    auto filter = Factory().createBiquadFilterProcessor(BiquadFilterType::Peak, 48000.0f, 256);
    std::vector<float> block = makeNoise(256, 8);
    // Counting starts after the filter and the noise block exist, so their own allocations are
    // left out. The setters run inside the counted loop because they must be as free of allocation
    // as process itself.
    qv::testing::AllocationCounter allocations;
    for (std::size_t length : {256u, 100u, 256u, 1u})
    {
        filter->setFrequency(1000.0f + static_cast<float>(length));
        filter->setGain(2.0f);
        filter->setQ(1.0f);
        filter->process(makeMonoView(block.data(), length));
    }
    EXPECT_EQ(allocations.count(), 0u);
}

} // namespace
} // namespace qv::dsp
