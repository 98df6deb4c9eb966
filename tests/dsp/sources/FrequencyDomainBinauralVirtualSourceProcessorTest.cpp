/*
 * Checks a spectral binaural source processor against the plain one made by the factory, which
 * serves as the reference. Two tests drive both with identical settings and noise, track the
 * largest difference and the loudest reference sample over the run, and accept only a difference
 * that is tiny beside that peak. A third runs the spectral processor alone with no settings and
 * expects exact silence. The processors keep state between blocks, so each comparison starts with
 * a fresh pair and feeds both the same sequence.
 */
#include "dsp/sources/FrequencyDomainBinauralVirtualSourceProcessor.h"
#include "dsp/factory/Factory.h"

#include "dsp/SignalFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace qv::dsp
{
namespace
{
constexpr std::size_t kFrequencyDomainBlock = 256;

// Built on the first call and then shared by the tests. The factory is declared first, so it is
// destroyed after the database it made.
IHrtfDatabase& frequencyDomainDatabase()
{
    static Factory factory;
    static const std::unique_ptr<IHrtfDatabase> hrtf = factory.createHrtfDatabase(HrtfDatasetKind::TimeAligned);
    return *hrtf;
}

struct FrequencyDomainDrive
{
    float doppler;
    float cutoffLimitHz;
    bool setsGain; // false: only the distance gives the ears their gain
};

// Feeds both processors the same settings and blocks and returns the largest difference and the
// largest reference sample over the run.
std::pair<double, double> compare(IBinauralVirtualSourceProcessor& spectral, IBinauralVirtualSourceProcessor& plain,
                                  const FrequencyDomainDrive& drive)
{
    double worst = 0.0, loudest = 0.0;
    for (IBinauralVirtualSourceProcessor* source : {&spectral, &plain})
    {
        source->setDoppler(drive.doppler);
        source->setCutoffLimit(drive.cutoffLimitHz);
        // Without this call the processors start silent, and setDistance in the block loop is what
        // makes them sound.
        if (drive.setsGain)
            source->setGain(0.7f);
    }
    for (std::size_t b = 0; b < 60; ++b)
    {
        std::vector<float> input = testing::makeNoise(kFrequencyDomainBlock, static_cast<unsigned>(100 + b));
        // Sweeps around the head, passes close by (inside 0.3 m) and jumps away at block 40.
        const float distance = b < 40 ? 2.5f - 0.06f * static_cast<float>(b) : 12.0f;
        // The outputs stay views, not copies, so they are compared before either processor runs
        // again.
        BufferView out[2];
        IBinauralVirtualSourceProcessor* sources[2] = {&spectral, &plain};
        for (int s = 0; s < 2; ++s)
        {
            // Azimuth runs from -50 to 363 degrees, crossing the full-turn wrap, while elevation
            // falls from 30 to -29.
            sources[s]->setAzimuth(-50.0f + 7.0f * static_cast<float>(b));
            sources[s]->setElevation(30.0f - static_cast<float>(b));
            sources[s]->setDistance(distance);
            // Metres to samples at 343 m/s and 48 kHz: the jump from 0.16 m to 12 m moves the
            // delay from about 22 to 1679 samples.
            sources[s]->setDelay(distance / 343.0f * 48000.0f);
            // Both processors read the same buffer in turn, so the comparison relies on process
            // leaving its input unchanged.
            out[s] = sources[s]->process(makeMonoView(input.data(), kFrequencyDomainBlock));
        }
        for (std::size_t c = 0; c < 2; ++c)
            for (std::size_t i = 0; i < kFrequencyDomainBlock; ++i)
            {
                worst = std::max(worst, std::abs(static_cast<double>(out[0].channels[c][i]) - out[1].channels[c][i]));
                loudest = std::max(loudest, std::abs(static_cast<double>(out[1].channels[c][i])));
            }
    }
    return {worst, loudest};
}

TEST(FrequencyDomainBinauralVirtualSourceProcessor, MatchesTheBinauralVirtualSourceProcessor)
{
    for (const FrequencyDomainDrive drive :
         {FrequencyDomainDrive{0.0f, 0.0f, true}, FrequencyDomainDrive{0.5f, 3000.0f, true},
          FrequencyDomainDrive{1.0f, 0.0f, false}})
    {
        FrequencyDomainBinauralVirtualSourceProcessor spectral(frequencyDomainDatabase());
        auto plain = Factory().createBinauralVirtualSourceProcessor(frequencyDomainDatabase());
        const auto [worst, loudest] = compare(spectral, *plain, drive);
        EXPECT_GT(loudest, 0.05) << "doppler " << drive.doppler;
        // The limit scales with the reference peak: a peak of 0.5 allows a difference of 5e-6 in
        // the worst sample.
        EXPECT_LT(worst, 1e-5 * loudest) << "doppler " << drive.doppler;
    }
}

TEST(FrequencyDomainBinauralVirtualSourceProcessor, MatchesAcrossTheDelayLinesWrapAround)
{
    // 170 blocks run the delay line's write position past its end (32768 samples) while a far
    // source, 30 to 40 m away, keeps its reads thousands of samples back: blocks whose reads
    // straddle the end (around block 150) must read the same samples as the plain processor's
    // line.
    FrequencyDomainBinauralVirtualSourceProcessor spectral(frequencyDomainDatabase());
    auto plain = Factory().createBinauralVirtualSourceProcessor(frequencyDomainDatabase());
    IBinauralVirtualSourceProcessor* sources[2] = {&spectral, plain.get()};
    for (IBinauralVirtualSourceProcessor* source : sources)
    {
        source->setDoppler(1.0f);
        source->setGain(20.0f);
    }
    double worst = 0.0, loudest = 0.0;
    // Writes pass the end after 128 blocks of 256. Delays of about 4200 to 5600 samples bring the
    // reads there 16 to 22 blocks later.
    for (std::size_t b = 0; b < 170; ++b)
    {
        std::vector<float> input = testing::makeNoise(kFrequencyDomainBlock, static_cast<unsigned>(300 + b));
        const float distance = 35.0f + 5.0f * std::sin(0.1f * static_cast<float>(b));
        BufferView out[2];
        for (int s = 0; s < 2; ++s)
        {
            sources[s]->setAzimuth(3.0f * static_cast<float>(b));
            sources[s]->setDistance(distance);
            sources[s]->setDelay(distance / 343.0f * 48000.0f);
            out[s] = sources[s]->process(makeMonoView(input.data(), kFrequencyDomainBlock));
        }
        for (std::size_t c = 0; c < 2; ++c)
            for (std::size_t i = 0; i < kFrequencyDomainBlock; ++i)
            {
                worst = std::max(worst, std::abs(static_cast<double>(out[0].channels[c][i]) - out[1].channels[c][i]));
                loudest = std::max(loudest, std::abs(static_cast<double>(out[1].channels[c][i])));
            }
    }
    EXPECT_GT(loudest, 0.05);
    EXPECT_LT(worst, 1e-5 * loudest);
}

TEST(FrequencyDomainBinauralVirtualSourceProcessor, SilentUntilGainOrDistanceIsSet)
{
    FrequencyDomainBinauralVirtualSourceProcessor source(frequencyDomainDatabase());
    std::vector<float> input = testing::makeNoise(kFrequencyDomainBlock, 5);
    const BufferView output = source.process(makeMonoView(input.data(), kFrequencyDomainBlock));
    // Asserted before the loops, which index two channels of a full block.
    ASSERT_EQ(output.numChannels, 2u);
    ASSERT_EQ(output.numFrames, kFrequencyDomainBlock);
    for (std::size_t c = 0; c < 2; ++c)
        for (std::size_t i = 0; i < kFrequencyDomainBlock; ++i)
            ASSERT_EQ(output.channels[c][i], 0.0f);
}

} // namespace
} // namespace qv::dsp
