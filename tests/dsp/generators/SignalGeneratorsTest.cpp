/*
 * Checks the signal processors built by the factory against small inputs whose outputs can be
 * worked out by hand. Input travels as a view over a test-owned vector, or as an empty view for
 * the noise generator, and the result is copied out of the returned view before it is compared.
 * Setters are called between process calls, so several tests also show that a processor picks up
 * new settings on its next call. Refused arguments and input shapes surface as DspException.
 */
#include "dsp/factory/Factory.h"
#include "dsp/processing/DspException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using qv::dsp::BufferView;
using qv::dsp::DspException;
using qv::dsp::Factory;

// The view is built over the vector's own storage, so the vector must outlive the view and must
// not be resized while it is in use.
BufferView monoView(std::vector<float>& samples)
{
    return qv::dsp::makeMonoView(samples.data(), samples.size());
}

std::vector<float> copyOf(const BufferView& view)
{
    // A view without channels has no channels[0] to read; the zero-duration noise result has this
    // form.
    if (view.numChannels == 0)
        return {};
    return {view.channels[0], view.channels[0] + view.numFrames};
}

// Returns the indices of all non-zero samples in ascending order, which lets the tests read
// sparse[0] and sparse[1] as first and second pulse.
std::vector<std::size_t> pulsePositions(const std::vector<float>& noise)
{
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < noise.size(); ++i)
        if (noise[i] != 0.0f)
            positions.push_back(i);
    return positions;
}

// With no settings applied the processor yields 48000 samples at one pulse per 48 samples, so
// there are 1000 intervals. The inner loop counts pulses in each interval separately, since a
// total of 1000 alone would not rule out two pulses in one interval and none in the next.
TEST(VelvetNoiseProcessor, PutsExactlyOneUnitPulseInEveryIntervalAtConstantDensity)
{
    Factory factory;
    auto noise = factory.createVelvetNoiseProcessor(48000.0f);
    const auto samples = copyOf(noise->process({}));

    ASSERT_EQ(samples.size(), 48000u);
    for (std::size_t start = 0; start < samples.size(); start += 48)
    {
        int pulses = 0;
        for (std::size_t i = start; i < start + 48; ++i)
        {
            if (samples[i] != 0.0f)
            {
                ++pulses;
                EXPECT_EQ(std::fabs(samples[i]), 1.0f);
            }
        }
        ASSERT_EQ(pulses, 1) << "interval starting at " << start;
    }
    // Of 1000 fair signs about 500 are positive with a standard deviation near 16, so the limits
    // 400 and 600 lie about six deviations out and random runs practically never cross them.
    std::size_t positive = 0;
    for (float s : samples)
        positive += s > 0.0f ? 1 : 0;
    EXPECT_GT(positive, 400u) << "signs must be random, not all of one kind";
    EXPECT_LT(positive, 600u);
}

TEST(VelvetNoiseProcessor, GlidesItsDensityFromStartToEnd)
{
    Factory factory;
    auto noise = factory.createVelvetNoiseProcessor(48000.0f);
    noise->setStartDensity(2000);
    noise->setEndDensity(3000);
    const auto positions = pulsePositions(copyOf(noise->process({})));

    // Counts pulses in the half-open range from..to, so a pulse on a boundary belongs to the later
    // range only.
    auto pulsesBetween = [&](std::size_t from, std::size_t to)
    {
        std::size_t count = 0;
        for (auto p : positions)
            count += (p >= from && p < to) ? 1 : 0;
        return count;
    };
    // Spacings of 24 samples at the start and 16 at the end.
    EXPECT_NEAR(static_cast<double>(pulsesBetween(0, 2400)), 100.0, 2.0);
    // The last 1600 samples hold about 100 intervals of 16. The tolerance of 2 is needed because
    // the spacing is still gliding inside the measured stretch.
    EXPECT_NEAR(static_cast<double>(pulsesBetween(48000 - 1600, 48000)), 100.0, 2.0);
    EXPECT_EQ(pulsesBetween(0, 24), 1u);
}

TEST(VelvetNoiseProcessor, HandlesZeroDensityZeroDurationAndFullSpread)
{
    Factory factory;
    auto noise = factory.createVelvetNoiseProcessor(48000.0f);
    noise->setStartDensity(0);
    noise->setEndDensity(0);
    // Two seconds are 96000 samples, hence two intervals of 48000 and one pulse in each half.
    noise->setDuration(std::chrono::duration<double>(2.0));
    const auto sparse = pulsePositions(copyOf(noise->process({})));
    ASSERT_EQ(sparse.size(), 2u) << "density 0 is one pulse per 48000 samples";
    EXPECT_LT(sparse[0], 48000u);
    EXPECT_GE(sparse[1], 48000u);

    noise->setDuration(std::chrono::duration<double>(0.0));
    const BufferView empty = noise->process({});
    EXPECT_EQ(empty.numChannels, 0u);
    EXPECT_EQ(empty.numFrames, 0u);

    noise->setDuration(std::chrono::duration<double>(1.0));
    noise->setStartDensity(1000);
    noise->setEndDensity(1000);
    // At full spread the pulse magnitudes should cover nearly the whole range from 0 to 1. With
    // about 1000 pulses, one below 0.1 and one above 0.9 are practically certain, while 1.0 itself
    // must not be reached.
    noise->setAmplitudeSpread(100.0f);
    float smallest = 1.0f;
    float largest = 0.0f;
    for (float s : copyOf(noise->process({})))
    {
        if (s == 0.0f)
            continue;
        smallest = std::min(smallest, std::fabs(s));
        largest = std::max(largest, std::fabs(s));
    }
    EXPECT_LT(smallest, 0.1f);
    EXPECT_GT(largest, 0.9f);
    EXPECT_LT(largest, 1.0f);
}

TEST(VelvetNoiseProcessor, TwoInstancesGenerateDifferentNoise)
{
    Factory factory;
    auto first = factory.createVelvetNoiseProcessor(48000.0f);
    auto second = factory.createVelvetNoiseProcessor(48000.0f);
    EXPECT_NE(copyOf(first->process({})), copyOf(second->process({})));
}

// Each ramp is drawn over the samples before the event that ends it, rising by 1 / (scale *
// interval) per sample. An interval of 4 at scale 0.5 gives steps of 0.5, one of 8 gives 0.25, and
// both head for 2 without reaching it. After the event at 12 no further event closes an interval,
// so the tail stays 0.
TEST(PhasorProcessor, ReplaysEachIntervalAsARampTowardOneOverScale)
{
    Factory factory;
    auto phasor = factory.createPhasorProcessor(16);
    phasor->setScale(0.5f);
    std::vector<float> input(16, 0.0f);
    input[4] = 1.0f;  // interval of 4 from the start
    input[12] = 1.0f; // interval of 8
    const auto out = copyOf(phasor->process(monoView(input)));

    const std::vector<float> expected{0.0f, 0.5f,  1.0f, 1.5f,  0.0f, 0.25f, 0.5f, 0.75f,
                                      1.0f, 1.25f, 1.5f, 1.75f, 0.0f, 0.0f,  0.0f, 0.0f};
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_FLOAT_EQ(out[i], expected[i]) << "sample " << i;
}

// An event at sample 0 closes an interval of length 0, where a step of 1 / interval would divide
// by zero. The next event at 2 closes an interval of 2, so sample 1 is 0.5.
TEST(PhasorProcessor, AnEventOnTheVeryFirstSampleGivesNoInfiniteRamp)
{
    Factory factory;
    auto phasor = factory.createPhasorProcessor(4);
    std::vector<float> input{1.0f, 0.0f, 1.0f, 0.0f};
    const auto out = copyOf(phasor->process(monoView(input)));
    ASSERT_EQ(out.size(), 4u);
    for (float s : out)
        EXPECT_TRUE(std::isfinite(s));
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
}

TEST(HoldProcessor, HoldsEachLevelForItsIntervalWithFloorAndSaturation)
{
    Factory factory;
    auto hold = factory.createHoldProcessor(12);
    hold->setMinimumLevel(0.2f);
    hold->setSaturationLevel(0.8f);
    hold->setSaturationAmount(0.5f);
    std::vector<float> input(12, 0.0f);
    input[3] = 0.5f;   // held as is for 3 samples
    input[5] = 0.1f;   // below the floor: 0 for 2 samples
    input[8] = 0.9f;   // saturated toward 1: 0.95 for 3 samples
    input[10] = -0.7f; // negative: 0 for 2 samples
    const auto out = copyOf(hold->process(monoView(input)));

    const std::vector<float> expected{0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.95f, 0.95f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f};
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_FLOAT_EQ(out[i], expected[i]) << "sample " << i;
}

TEST(ZeroXProcessor, ReportsThePeakOfEachEndedHalfWaveAndHonoursTheSkipCount)
{
    Factory factory;
    auto detector = factory.createZeroXProcessor(100000, 64);
    // Half waves of 4 samples: +0.5 peak, then -0.8 peak, then +0.3 ...
    std::vector<float> input{0.2f, 0.5f, 0.3f, 0.1f, -0.4f, -0.8f, -0.2f, -0.1f, 0.3f, 0.1f, -0.1f, 0.0f};
    auto out = copyOf(detector->process(monoView(input)));
    // The peak is reported as a magnitude on the first sample of the opposite sign: the half wave
    // peaking at -0.8 ends at index 7 and shows as 0.8 at index 8.
    EXPECT_FLOAT_EQ(out[4], 0.5f);
    EXPECT_FLOAT_EQ(out[8], 0.8f);
    EXPECT_FLOAT_EQ(out[10], 0.3f);
    int reports = 0;
    for (float s : out)
        reports += s != 0.0f ? 1 : 0;
    EXPECT_EQ(reports, 4) << "the first rise from the initial negative peak also counts";

    // A skip count of 1 drops the first report and then every other one, so of the reports at 0,
    // 4, 8 and 10 those at 4 and 10 remain. A fresh detector is used so that no state carries over
    // from the first run.
    auto skipping = factory.createZeroXProcessor(100000, 64);
    skipping->setSkipCount(1);
    out = copyOf(skipping->process(monoView(input)));
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[4], 0.5f);
    EXPECT_FLOAT_EQ(out[8], 0.0f);
    EXPECT_FLOAT_EQ(out[10], 0.3f);
}

// Silence has no crossings, so a timeout of 100 samples puts -1 at indices 99, 199 and 299. Peaks
// are reported as positive magnitudes, which keeps the two kinds of report apart.
TEST(ZeroXProcessor, SignalsATimeoutOnSilenceAndRejectsAZeroTimeout)
{
    Factory factory;
    auto detector = factory.createZeroXProcessor(100, 256);
    std::vector<float> silence(350, 0.0f);
    const auto out = copyOf(detector->process(monoView(silence)));
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(out[i], (i + 1) % 100 == 0 ? -1.0f : 0.0f) << "sample " << i;

    // The try block is used in place of EXPECT_THROW because the message text is checked as well.
    try
    {
        factory.createZeroXProcessor(0, 256);
        FAIL() << "a zero timeout must be refused";
    }
    catch (const DspException& e)
    {
        EXPECT_STREQ(e.what(), "ZeroXProcessor timeout has to be longer than 0");
    }
}

TEST(PhaseShapers, MapPhasesToTheirWaveforms)
{
    Factory factory;
    auto additive = factory.createAdditiveProcessor(4);
    // The second and fourth phases lie outside 0..1 and must give 0 instead of wrapping around.
    std::vector<float> phases{0.25f, 1.5f, 0.75f, -0.1f};
    auto out = copyOf(additive->process(monoView(phases)));
    EXPECT_NEAR(out[0], 1.0f, 1e-6f);
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_NEAR(out[2], -1.0f, 1e-6f);
    EXPECT_EQ(out[3], 0.0f);
    additive->setHarmonicGain(1, 0.5f);   // second harmonic: sin(4 pi x)
    additive->setHarmonicGain(7, 100.0f); // ignored
    std::vector<float> eighth{0.125f};
    // At phase 0.125 the second harmonic is at its top, sin(pi / 2) = 1, so its gain of 0.5 is
    // added in full to sin(pi / 4), about 1.207 in total.
    EXPECT_NEAR(copyOf(additive->process(monoView(eighth)))[0], std::sin(0.25 * M_PI) + 0.5, 1e-6);

    auto shapes = factory.createWaveInterpolatorProcessor(4);
    std::vector<float> shapePhases{0.125f, 0.6f};
    out = copyOf(shapes->process(monoView(shapePhases)));
    EXPECT_NEAR(out[0], std::sin(0.25 * M_PI), 1e-6) << "the start position is the pure sine";
    shapes->setPosition(0.5f, 0.5f);
    out = copyOf(shapes->process(monoView(shapePhases)));
    // The point (0.5, 0.5) is sqrt(0.5) away from each corner of the unit square, so all four
    // shapes get the same weight of about 0.293. The weights are not scaled to sum to 1.
    const float weight = 1.0f - std::sqrt(0.5f);
    const float saw = 1.0f - 2.0f * 0.125f;
    const float triangle = 4.0f * 0.125f;
    EXPECT_NEAR(out[0], weight * (std::sin(0.25f * static_cast<float>(M_PI)) + saw + triangle + 1.0f), 1e-5f);
    const float sine06 = std::sin(2.0f * static_cast<float>(M_PI) * 0.6f);
    // At phase 0.6 the saw is -0.2, the triangle -0.4 and the square -1.
    EXPECT_NEAR(out[1], weight * (sine06 + (1.0f - 1.2f) + (1.0f - 4.0f * 0.35f) - 1.0f), 1e-5f);
}

// The position is the share of the first channel: at 0.25 the second sample is 0.75 * 10 + 0.25 *
// 2 = 8, and at 1 the first channel passes alone. A one-channel view must throw.
TEST(XFaderProcessor, BlendsTheTwoChannelsAndRejectsOtherShapes)
{
    Factory factory;
    auto fader = factory.createXFaderProcessor(0.25f, 2);
    std::vector<float> a{1.0f, 2.0f};
    std::vector<float> b{-1.0f, 10.0f};
    BufferView input;
    input.channels[0] = a.data();
    input.channels[1] = b.data();
    input.numChannels = 2;
    input.numFrames = 2;
    auto out = copyOf(fader->process(input));
    EXPECT_FLOAT_EQ(out[0], 0.75f * -1.0f + 0.25f * 1.0f);
    EXPECT_FLOAT_EQ(out[1], 0.75f * 10.0f + 0.25f * 2.0f);
    fader->setPosition(1.0f);
    EXPECT_FLOAT_EQ(copyOf(fader->process(input))[1], 2.0f);

    EXPECT_THROW(fader->process(monoView(a)), DspException);
}

} // namespace
