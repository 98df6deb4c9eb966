#include "dsp/sources/SharedSpectrumBinauralSource.h"
#include "dsp/MeasuredHrtf.h"
#include "dsp/SignalFixtures.h"
#include "dsp/factory/Factory.h"
#include "dsp/hrtf/HrtfDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qv::dsp
{
namespace
{
constexpr std::size_t taps = 256;

IHrtfDatabase& database()
{
    return testing::measuredHrtf(HrtfDatasetKind::TimeAligned);
}

// Block b's settings of source s: each its own way round the head, near and far (so each ear's
// shelf and the two sources' cutoffs differ), the second starting late.
void place(SharedSpectrumBinauralSource& source, std::size_t s, std::size_t b)
{
    const auto t = static_cast<float>(b);
    const float distance = s == 0 ? 0.5f + 0.2f * t : 30.0f - 0.7f * t;
    source.setAzimuth(s == 0 ? 7.0f * t : 200.0f - 13.0f * t);
    source.setElevation(s == 0 ? 10.0f : -25.0f + 2.0f * t);
    source.setGain(s == 0 ? 1.0f : 0.4f);
    source.setDistance(distance);
    source.setDelay(distance / 343.0f * 48000.0f);
    source.setCutoffLimit(s == 0 ? 0.0f : 2250.0f);
}

// Two sources filtered side by side give, to the last bit, what each gives alone: the images of
// the reflections are rendered in pairs, and the result may not depend on which share a pass.
TEST(SharedSpectrumBinauralSource, TwoSourcesSideBySideSoundAsEachAlone)
{
    WeightedBlockSpectra spectra(taps);
    BinauralSourceWorkspace workspace(taps);
    SharedSpectrumBinauralSource pairedFirst(taps), pairedSecond(taps), aloneFirst(taps), aloneSecond(taps);
    for (auto* source : {&pairedFirst, &pairedSecond, &aloneFirst, &aloneSecond})
        source->setDoppler(0.7f);
    std::vector<float> pairedLeft(taps), pairedRight(taps), aloneLeft(taps), aloneRight(taps);
    double loudest = 0.0;
    for (std::size_t b = 0; b < 40; ++b)
    {
        const std::vector<float> block = testing::makeNoise(taps, static_cast<unsigned>(b + 11));
        spectra.transform(block.data());
        for (auto* sum : {&pairedLeft, &pairedRight, &aloneLeft, &aloneRight})
            std::fill(sum->begin(), sum->end(), 0.0f);
        place(pairedFirst, 0, b);
        place(aloneFirst, 0, b);
        if (b < 5) // the second is silent at first, and then starts
        {
            pairedFirst.accumulate(database(), spectra, workspace, pairedLeft.data(), pairedRight.data());
        }
        else
        {
            place(pairedSecond, 1, b);
            place(aloneSecond, 1, b);
            SharedSpectrumBinauralSource::accumulateTwo(pairedFirst, pairedSecond, database(), spectra, workspace,
                                                        pairedLeft.data(), pairedRight.data());
        }
        aloneFirst.accumulate(database(), spectra, workspace, aloneLeft.data(), aloneRight.data());
        if (b >= 5)
            aloneSecond.accumulate(database(), spectra, workspace, aloneLeft.data(), aloneRight.data());
        for (std::size_t i = 0; i < taps; ++i)
        {
            ASSERT_EQ(pairedLeft[i], aloneLeft[i]) << "block " << b << ", sample " << i;
            ASSERT_EQ(pairedRight[i], aloneRight[i]) << "block " << b << ", sample " << i;
        }
        loudest = std::max({loudest, testing::peakOf(aloneLeft), testing::peakOf(aloneRight)});
    }
    EXPECT_GT(loudest, 0.01);
}

} // namespace
} // namespace qv::dsp
