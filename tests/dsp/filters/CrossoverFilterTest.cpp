/*
 * Tests three processors that divide or shape a signal by frequency: a two-way crossover, a bank
 * of up to sixteen bands and a near-field bass filter. All are made through Factory. The crossover
 * is fed whole vectors and fills two output vectors, while the bank takes a mono view and returns
 * one channel per band. Crossover and bank both work on steady tones judged after the start-up
 * transient, and exact comparisons are kept for cases where the same arithmetic must repeat.
 */
#include "dsp/factory/Factory.h"
#include "dsp/filters/LinkwitzRileyFilterProcessor.h"
#include "dsp/processing/DspException.h"

#include "dsp/FilterMeasurements.h"
#include "dsp/SignalFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv::dsp
{
namespace
{
using testing::makeNoise;
using testing::makeSine;
using testing::settledRms;

// Converts an amplitude ratio, not a power ratio: 0.5 gives -6.02 dB. A ratio of zero gives minus
// infinity, which callers must limit before comparing.
double toDb(double ratio)
{
    return 20.0 * std::log10(ratio);
}

TEST(LinkwitzRileyFilterProcessor, BandsAreSixDecibelsDownAtTheCrossoverAndSumFlat)
{
    struct Case
    {
        float probe;
        double lowDb;
        double highDb;
    };
    // Fourth-order slopes: -6 dB each at the crossover, 24 dB per octave beyond it.
    const Case cases[] = {{1000, -6.02, -6.02}, {100, 0.0, -80.0}, {10000, -80.0, 0.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.probe);
        // No crossover frequency is set, so the expected levels also pin the default at 1000 Hz.
        auto crossover = Factory().createLinkwitzRileyFilterProcessor(48000.0f);
        const std::vector<float> input = makeSine(c.probe, 48000);
        std::vector<float> low, high;
        crossover->split(input, low, high);
        ASSERT_EQ(low.size(), input.size());
        ASSERT_EQ(high.size(), input.size());
        std::vector<float> sum(input.size());
        for (std::size_t i = 0; i < sum.size(); ++i)
            sum[i] = low[i] + high[i];
        // Levels are taken relative to the input's own RMS, so the sine's amplitude cancels out.
        const double reference = settledRms(input);
        // At the crossover each band has half the amplitude, and the two are in phase, so 0.5 +
        // 0.5 restores the full level. Any phase difference between them would leave a dip here.
        EXPECT_NEAR(toDb(settledRms(sum) / reference), 0.0, 0.05);
        // Levels below -80 dB are raised to -80, so the stopband rows mean "at least about 80 dB
        // down". Bilinear warping takes the low band at 10 kHz to roughly -85.5 dB, which would
        // otherwise miss the 1 dB tolerance.
        EXPECT_NEAR(std::max(toDb(settledRms(low) / reference), -80.0), c.lowDb, 1.0);
        EXPECT_NEAR(std::max(toDb(settledRms(high) / reference), -80.0), c.highDb, 1.0);
    }
}

// One instance gets 512 samples at once, the other 200 and then 312. Joined together, the pieces
// must equal the single run exactly, so split must neither clear its state nor depend on the call
// length.
TEST(LinkwitzRileyFilterProcessor, ContinuesItsMemoryFromCallToCall)
{
    Factory factory;
    auto whole = factory.createLinkwitzRileyFilterProcessor(48000.0f);
    auto pieces = factory.createLinkwitzRileyFilterProcessor(48000.0f);
    whole->setCrossoverFrequency(700.0f);
    pieces->setCrossoverFrequency(700.0f);
    const std::vector<float> signal = makeNoise(512, 1);
    std::vector<float> low, high, firstLow, firstHigh, secondLow, secondHigh;
    whole->split(signal, low, high);
    pieces->split(std::vector<float>(signal.begin(), signal.begin() + 200), firstLow, firstHigh);
    pieces->split(std::vector<float>(signal.begin() + 200, signal.end()), secondLow, secondHigh);
    firstLow.insert(firstLow.end(), secondLow.begin(), secondLow.end());
    firstHigh.insert(firstHigh.end(), secondHigh.begin(), secondHigh.end());
    EXPECT_EQ(firstLow, low);
    EXPECT_EQ(firstHigh, high);
}

TEST(LinkwitzRileyFilterProcessor, StartOfTheBandsDoesNotDependOnTheEndOfTheSignal)
{
    // Each cascaded section needs its own memory; sharing one between the two passes would carry
    // the end of the first pass into the start of the second.
    std::vector<float> quietEnd(512, 0.0f);
    quietEnd[0] = 1.0f;
    std::vector<float> loudEnd = quietEnd;
    // The two inputs differ only from sample 412 on, so the first 400 outputs of a causal filter
    // have to be identical.
    std::fill(loudEnd.end() - 100, loudEnd.end(), 1.0f);
    std::vector<float> lowQuiet, highQuiet, lowLoud, highLoud;
    Factory().createLinkwitzRileyFilterProcessor(48000.0f)->split(quietEnd, lowQuiet, highQuiet);
    Factory().createLinkwitzRileyFilterProcessor(48000.0f)->split(loudEnd, lowLoud, highLoud);
    EXPECT_EQ(std::vector<float>(lowLoud.begin(), lowLoud.begin() + 400),
              std::vector<float>(lowQuiet.begin(), lowQuiet.begin() + 400));
    EXPECT_EQ(std::vector<float>(highLoud.begin(), highLoud.begin() + 400),
              std::vector<float>(highQuiet.begin(), highQuiet.begin() + 400));
}

TEST(FilterBankProcessor, AcceptsOneToSixteenBandsWithExactRefusals)
{
    Factory factory;
    EXPECT_NO_THROW(factory.createFilterBankProcessor(16, 48000.0f, 64));
    struct Case
    {
        std::size_t bands;
        const char* message;
    };
    const Case cases[] = {{0, "FilterBankProcessor requires at least one band"},
                          {17, "FilterBankProcessor band count exceeds BufferView::maxChannels"}};
    for (const Case& c : cases)
    {
        try
        {
            factory.createFilterBankProcessor(c.bands, 48000.0f, 64);
            // Reached only if creation didn't throw; without it, an accepted band count would pass
            // unnoticed.
            ADD_FAILURE() << c.bands << " bands accepted";
        }
        catch (const DspException& error)
        {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// A single band has no crossover to pass through, so equality is exact rather than within a
// tolerance.
TEST(FilterBankProcessor, OneBandReturnsTheInput)
{
    auto bank = Factory().createFilterBankProcessor(1, 48000.0f, 64);
    std::vector<float> signal = makeNoise(100, 2);
    const BufferView out = bank->process(makeMonoView(signal.data(), signal.size()));
    ASSERT_EQ(out.numChannels, 1u);
    EXPECT_EQ(std::vector<float>(out.channels[0], out.channels[0] + out.numFrames), signal);
}

TEST(FilterBankProcessor, EightBandsSplitAtOctavesFrom250HzTo16kHz)
{
    // Each probe lies mid-octave between two crossovers, so its own band carries the most energy.
    const float probes[] = {100, 350, 700, 1400, 2800, 5600, 11300, 20000};
    // Band 0 is the lowest. Seven crossovers, doubling from 250 Hz to 16 kHz, make the eight
    // bands; 350 Hz, for example, falls between 250 and 500 and belongs to band 1.
    for (std::size_t expectedBand = 0; expectedBand < 8; ++expectedBand)
    {
        SCOPED_TRACE(probes[expectedBand]);
        auto bank = Factory().createFilterBankProcessor(8, 48000.0f, 256);
        std::vector<float> signal = makeSine(probes[expectedBand], 24000);
        std::vector<double> energy(8);
        std::vector<float> sum;
        for (std::size_t done = 0; done < signal.size(); done += 256)
        {
            // 24000 isn't a multiple of 256, so the last block has only 192 frames.
            const std::size_t length = std::min<std::size_t>(256, signal.size() - done);
            const BufferView out = bank->process(makeMonoView(signal.data() + done, length));
            ASSERT_EQ(out.numChannels, 8u);
            ASSERT_EQ(out.numFrames, length);
            for (std::size_t band = 0; band < 8; ++band)
                for (std::size_t i = 0; i < length && done >= 12000; ++i)
                    energy[band] += out.channels[band][i] * out.channels[band][i];
        }
        EXPECT_EQ(std::max_element(energy.begin(), energy.end()) - energy.begin(),
                  static_cast<std::ptrdiff_t>(expectedBand));
    }
}

TEST(NearFieldFilterProcessor, NonPositiveGainActsAsUnityAndPositiveGainLiftsTheBass)
{
    const std::vector<float> signal = makeNoise(256, 3);
    for (float gain : {0.0f, -2.0f, 1.0f})
    {
        auto filter = Factory().createNearFieldFilterProcessor(48000.0f, 256);
        filter->setGain(gain);
        const std::vector<float> out = testing::processInBlocks(*filter, signal, 256);
        for (std::size_t i = 0; i < signal.size(); ++i)
            ASSERT_NEAR(out[i], signal[i], 1e-5f) << "gain " << gain;
    }
    const double bassDb = testing::gainDbAt(30.0f,
                                            [](std::vector<float> input)
                                            {
                                                auto filter = Factory().createNearFieldFilterProcessor(48000.0f, 256);
                                                filter->setGain(2.0f);
                                                return testing::processInBlocks(*filter, std::move(input), 256);
                                            });
    EXPECT_NEAR(bassDb, 6.02, 0.2);
}

} // namespace
} // namespace qv::dsp
