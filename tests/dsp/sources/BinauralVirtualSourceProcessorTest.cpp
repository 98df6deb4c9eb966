/*
 * Checks a renderer that turns a mono signal into two ear signals, mostly against numbers worked
 * out by hand. Many tests replace the measured head with a database of unit impulses, so that the
 * ears differ just by the delays, gains and filters the processor adds itself; the measured sets
 * serve where real responses matter. Signals usually go through render, which cuts them into
 * blocks and lets a callback move the source before each block. The output is then reduced to a
 * peak position, a level, a tone's response or a measure of clicks. Sources carry state from block
 * to block, so most cases start with a new one.
 */
#include "dsp/sources/BinauralVirtualSourceProcessor.h"
#include "dsp/LiteralVirtualSource.h"
#include "dsp/MeasuredHrtf.h"
#include "dsp/SignalFixtures.h"
#include "dsp/factory/Factory.h"
#include "dsp/hrtf/HrtfDatabase.h"
#include "dsp/sources/FrequencyDomainBinauralVirtualSourceProcessor.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv::dsp
{
namespace
{
// Serves as the response length and the block length alike, so render feeds exactly this many
// frames at a time.
constexpr std::size_t deltaTaps = 256;
constexpr double pi = 3.141592653589793;

/** Unit impulses for both ears, with an interaural time difference chosen by the test. */
class DeltaDatabase final : public IHrtfDatabase
{
public:
    // The remaining taps stay zero from the member's initializer. Convolving with this response
    // returns the input unchanged, which leaves the processor's own stages as the sole influence
    // on the output.
    DeltaDatabase() { response[0] = 1.0f; }

    // Ignores the direction and gives both ears the same array. The pointers refer into this
    // object, so it has to outlive any source using it; the tests declare it before the source.
    HrirPair lookup(float, float) override { return {response.data(), response.data(), deltaTaps, itdSamples}; }
    std::vector<float> getDiffuseFieldResponse(std::size_t) const override { return {}; }

    // Positive values delay the right ear, negative ones the left. Set it before rendering, since
    // lookup reads it when called.
    float itdSamples = 0.0f;

private:
    std::array<float, deltaTaps> response{};
};

IHrtfDatabase& measured(HrtfDatasetKind kind)
{
    return testing::measuredHrtf(kind);
}

struct Stereo
{
    std::vector<float> left, right;
};

/** Runs consecutive blocks of the signal (zero-padded to whole blocks), calling configure(block)
    before each. */
Stereo render(
    IBinauralVirtualSourceProcessor& source, std::vector<float> signal,
    const std::function<void(std::size_t)>& configure = [](std::size_t) {})
{
    // Rounds up to whole blocks: 300 samples become 512, while 512 stay as they are. The signal is
    // taken by value, so the padding does not reach the caller's vector.
    signal.resize((signal.size() + deltaTaps - 1) / deltaTaps * deltaTaps, 0.0f);
    Stereo out;
    for (std::size_t b = 0; b * deltaTaps < signal.size(); ++b)
    {
        // Called ahead of process, so that what it sets applies to the block whose number it
        // receives.
        configure(b);
        const BufferView result = source.process(makeMonoView(signal.data() + b * deltaTaps, deltaTaps));
        EXPECT_EQ(result.numChannels, 2u);
        EXPECT_EQ(result.numFrames, deltaTaps);
        // Collected right away, because the view does not own its samples and the next block may
        // replace them.
        out.left.insert(out.left.end(), result.channels[0], result.channels[0] + deltaTaps);
        out.right.insert(out.right.end(), result.channels[1], result.channels[1] + deltaTaps);
    }
    return out;
}

/** A smooth pulse (Gaussian, 4 samples wide) peaking at sample centre: nearly all of its energy
    lies below 5 kHz, so the air-absorption low-pass leaves its height alone. */
std::vector<float> pulse(std::size_t length, std::size_t centre)
{
    std::vector<float> samples(length);
    for (std::size_t i = 0; i < length; ++i)
    {
        // Both indices become doubles before the subtraction; as unsigned numbers, those below the
        // centre would wrap round to huge values.
        const double x = (static_cast<double>(i) - static_cast<double>(centre)) / 4.0;
        samples[i] = static_cast<float>(std::exp(-0.5 * x * x));
    }
    return samples;
}

// Starts at phase zero, so it begins without a jump. The RMS level of a long stretch is amplitude
// / sqrt(2), the figure that the level tests compare with.
std::vector<float> tone(std::size_t length, double frequencyHz, double amplitude = 1.0)
{
    std::vector<float> samples(length);
    for (std::size_t i = 0; i < length; ++i)
        samples[i] =
            static_cast<float>(amplitude * std::sin(2.0 * pi * frequencyHz * static_cast<double>(i) / 48000.0));
    return samples;
}

// Compares magnitudes, so a negative peak counts too. Among equal ones the first wins, and an
// empty signal gives 0.
std::size_t loudestSampleIndex(const std::vector<float>& samples)
{
    return static_cast<std::size_t>(
        std::max_element(samples.begin(), samples.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }) -
        samples.begin());
}

// Covers the half-open range from "from" up to but excluding "to", which must not be empty, as its
// length is the divisor.
double rms(const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

TEST(BinauralVirtualSourceProcessor, IsSilentUntilGainOrDistanceIsSet)
{
    DeltaDatabase database;
    auto source = Factory().createBinauralVirtualSourceProcessor(database);
    // Noise excites all frequencies, and the output must be exactly zero, not merely quiet.
    const Stereo silent = render(*source, testing::makeNoise(2 * deltaTaps, 1));
    EXPECT_EQ(testing::peakOf(silent.left), 0.0);
    EXPECT_EQ(testing::peakOf(silent.right), 0.0);

    // Gain 1 at the default 1 m: each ear at unity (8 kHz lies above the near-field shelf).
    for (auto start : {std::function<void(IBinauralVirtualSourceProcessor&)>([](IBinauralVirtualSourceProcessor& s)
                                                                             { s.setGain(1.0f); }),
                       std::function<void(IBinauralVirtualSourceProcessor&)>([](IBinauralVirtualSourceProcessor& s)
                                                                             { s.setDistance(1.0f); })})
    {
        auto fresh = Factory().createBinauralVirtualSourceProcessor(database);
        start(*fresh);
        const Stereo out = render(*fresh, tone(8 * deltaTaps, 8000.0));
        // Measures blocks 4 to 7 and leaves the first four for gains and filters to settle. A sine
        // of amplitude 1 has an RMS level of sqrt(0.5).
        EXPECT_NEAR(rms(out.left, 4 * deltaTaps, 8 * deltaTaps), std::sqrt(0.5), 0.01);
        EXPECT_NEAR(rms(out.right, 4 * deltaTaps, 8 * deltaTaps), std::sqrt(0.5), 0.01);
    }
}

TEST(BinauralVirtualSourceProcessor, SourceAt343CentimetresArrives480SamplesLateAtOneOverDistance)
{
    DeltaDatabase database;
    auto source = Factory().createBinauralVirtualSourceProcessor(database);
    const float distance = 3.43f;
    source->setGain(1.0f);
    source->setDistance(distance);
    // The delay is given in samples and apart from the distance: 3.43 / 343 * 48000 = 480. Setting
    // the distance gives the ears their gain, not this travel time.
    source->setDelay(distance / 343.0f * 48000.0f);
    const Stereo out = render(*source, pulse(4 * deltaTaps, 100));
    for (const std::vector<float>* ear : {&out.left, &out.right})
    {
        // The pulse peaks at sample 100, and 100 + 480 = 580.
        EXPECT_EQ(loudestSampleIndex(*ear), 580u);
        EXPECT_NEAR((*ear)[580], 1.0f / distance, 0.01f / distance);
    }
}

TEST(BinauralVirtualSourceProcessor, DistanceLawStopsAtThirtyCentimetres)
{
    DeltaDatabase database;
    struct Case
    {
        float distanceMetres;
        double expectedGain;
    };
    // The gain is 1 / max(distance, 0.3). A source at 0.1 m is thus no louder than one at 0.3 m,
    // about 3.33, and at 2 m the gain is 0.5.
    const Case cases[] = {{0.1f, 1.0 / 0.3}, {0.3f, 1.0 / 0.3}, {0.6f, 1.0 / 0.6}, {2.0f, 0.5}};
    for (const Case& c : cases)
    {
        auto source = Factory().createBinauralVirtualSourceProcessor(database);
        source->setGain(1.0f);
        source->setDistance(c.distanceMetres);
        // 6 kHz: above the near-field shelf, well below the air-absorption cutoff at these distances.
        const Stereo out = render(*source, tone(8 * deltaTaps, 6000.0));
        // Dividing by the sine's own RMS level turns the measured level into a gain.
        EXPECT_NEAR(rms(out.left, 4 * deltaTaps, 8 * deltaTaps) / std::sqrt(0.5), c.expectedGain,
                    0.015 * c.expectedGain)
            << c.distanceMetres << " m";
    }
}

TEST(BinauralVirtualSourceProcessor, AirAbsorptionCutoffFallsWithDistanceUnderItsLimit)
{
    DeltaDatabase database;
    BinauralVirtualSourceProcessor source(database, getDspFactory());
    EXPECT_EQ(source.getCutoffHz(), 0.0f) << "no low-pass before a distance or limit is set";
    struct Case
    {
        float distanceMetres, limitHz, expectedHz;
    };
    // The cutoff is 20000 * exp(-distance / 20) Hz, but not below 1000 Hz: 20 m gives 20000 / e =
    // 7357.59, while 100 m would give about 135 and is raised to 1000. A negative distance counts
    // as 0. The 0.3 m limit of the gain does not apply here, since 0.1 m has its own value. A
    // limit of 0 means none; otherwise the lower of the two wins.
    const Case cases[] = {{0.1f, 0.0f, 19900.25f},   {1.0f, 0.0f, 19024.59f}, {20.0f, 0.0f, 7357.59f},
                          {100.0f, 0.0f, 1000.0f},   {-5.0f, 0.0f, 20000.0f}, {1.0f, 5000.0f, 5000.0f},
                          {100.0f, 5000.0f, 1000.0f}};
    for (const Case& c : cases)
    {
        // One source serves all cases, so both values are set anew each time. The getter has to
        // answer from the setters alone, as no block is processed in between.
        source.setCutoffLimit(c.limitHz);
        source.setDistance(c.distanceMetres);
        EXPECT_NEAR(source.getCutoffHz(), c.expectedHz, 0.5f) << c.distanceMetres << " m, limit " << c.limitHz;
    }
}

TEST(BinauralVirtualSourceProcessor, DopplerAmountLimitsHowFastTheDelayFollows)
{
    DeltaDatabase database;
    struct Case
    {
        float amount;
        float stepSamples;
    };
    // 2 * 171.5^amount m/s of path change, as samples per 256-sample block.
    const Case cases[] = {{0.0f, 2.0f / 343.0f * 256.0f},
                          {-1.0f, 2.0f / 343.0f * 256.0f},
                          {0.5f, 2.0f * std::sqrt(171.5f) / 343.0f * 256.0f},
                          {1.0f, 256.0f},
                          {7.0f, 256.0f}};
    const std::vector<float> silence(deltaTaps, 0.0f);
    for (const Case& c : cases)
    {
        BinauralVirtualSourceProcessor source(database, getDspFactory());
        source.setDoppler(c.amount);
        source.setDelay(200.0f);
        source.process(makeMonoView(const_cast<float*>(silence.data()), deltaTaps));
        // With no earlier delay to glide from, the first block starts at the target. The rate
        // limit begins with the second.
        EXPECT_EQ(source.getCurrentDelaySamples(), 200.0f) << "the first block takes the delay at once";
        // A jump of 1000 samples, too far for three blocks even at the highest rate: with amount 1
        // the delay passes 456, 712 and 968.
        source.setDelay(1200.0f);
        for (int block = 1; block <= 3; ++block)
        {
            source.process(makeMonoView(const_cast<float*>(silence.data()), deltaTaps));
            EXPECT_NEAR(source.getCurrentDelaySamples(), std::min(200.0f + block * c.stepSamples, 1200.0f), 1e-3f)
                << "amount " << c.amount << ", block " << block;
        }
        source.setDelay(0.0f); // and back down at the same rate
        source.process(makeMonoView(const_cast<float*>(silence.data()), deltaTaps));
        // Starts from where the three rising blocks ended and goes back one step, for amount 1
        // from 968 to 712.
        EXPECT_NEAR(source.getCurrentDelaySamples(), std::min(200.0f + 3 * c.stepSamples, 1200.0f) - c.stepSamples,
                    1e-3f);
    }
}

TEST(BinauralVirtualSourceProcessor, InterauralDifferenceDelaysTheFartherEarByAtMost64Samples)
{
    struct Case
    {
        float itdSamples;
        int rightMinusLeftSamples;
    };
    // Positive: the left ear hears the source first.
    const Case cases[] = {{0.0f, 0}, {20.0f, 20}, {-20.0f, -20}, {64.0f, 64}, {100.0f, 64}, {-100.0f, -64}};
    for (const Case& c : cases)
    {
        DeltaDatabase database;
        database.itdSamples = c.itdSamples;
        auto source = Factory().createBinauralVirtualSourceProcessor(database);
        source->setGain(1.0f);
        // Together with the pulse's centre at sample 100 this puts the nearer ear's peak at 130.
        // The farther one comes at 194 at the latest, well inside the two blocks rendered.
        source->setDelay(30.0f);
        const Stereo out = render(*source, pulse(2 * deltaTaps, 100));
        const int left = static_cast<int>(loudestSampleIndex(out.left));
        const int right = static_cast<int>(loudestSampleIndex(out.right));
        // The difference may only be added to the farther ear, not taken from the nearer one. For
        // -20 the right ear peaks at 130 and the left at 150.
        EXPECT_EQ(std::min(left, right), 130) << "the nearer ear keeps the travel delay, itd " << c.itdSamples;
        EXPECT_EQ(right - left, c.rightMinusLeftSamples) << "itd " << c.itdSamples;
    }
}

TEST(BinauralVirtualSourceProcessor, FractionOfTheInterauralDifferenceCostsTheFartherEarNoTreble)
{
    // A click through identical responses, so that only the delays tell the ears apart: whatever
    // fractions the travel delay and the interaural difference carry, the farther ear's 16 kHz
    // stays level with the nearer ear's, and lags it by the difference. Both forms of the source.
    struct Case
    {
        float itdSamples;
        float travelDelaySamples;
    };
    // Mixes fractions of both kinds so that they add up differently: 30.5 + 20.25 puts the farther
    // ear at 50.75 samples. The last case also lies beyond the limit of 64.
    const Case cases[] = {{0.5f, 30.0f},    {-0.5f, 30.25f},  {0.125f, 30.625f}, {20.25f, 30.5f},
                          {-33.75f, 30.0f}, {63.5f, 30.875f}, {-80.3f, 30.1f}};
    // Both entries return the interface, so the loop below can treat the two forms alike.
    const std::function<std::unique_ptr<IBinauralVirtualSourceProcessor>(IHrtfDatabase&)> forms[] = {
        [](IHrtfDatabase& hrtf) { return Factory().createBinauralVirtualSourceProcessor(hrtf); },
        [](IHrtfDatabase& hrtf) { return std::make_unique<FrequencyDomainBinauralVirtualSourceProcessor>(hrtf); }};
    for (std::size_t form = 0; form < 2; ++form)
        for (const Case& c : cases)
        {
            DeltaDatabase database;
            database.itdSamples = c.itdSamples;
            auto source = forms[form](database);
            source->setGain(1.0f);
            source->setDelay(c.travelDelaySamples);
            std::vector<float> click(4 * deltaTaps, 0.0f);
            // A single unit sample contains all frequencies equally, so one rendering answers both
            // the 16 kHz and the 200 Hz question.
            click[0] = 1.0f;
            const Stereo out = render(*source, click);
            // The ratio cancels what the ears have in common, such as gain and air absorption.
            // Averaging two neighbouring samples for a half-sample delay would halve 16 kHz, a
            // loss of 6 dB against the 0.1 dB allowed.
            const double trebleDifferenceDb = 20.0 * std::log10(std::abs(testing::toneResponse(out.left, 16000.0)) /
                                                                std::abs(testing::toneResponse(out.right, 16000.0)));
            // 200 Hz: a period of 240 samples keeps lags up to 64 samples clear of phase wrap.
            const double omega = 2.0 * pi * 200.0 / 48000.0;
            // A delay of n samples turns the phase by -omega * n, so the phase of left over right
            // is omega times the right ear's extra delay. At the limit of 64 samples that is 96
            // degrees, short of the 180 where the sign would flip.
            const double rightLag =
                std::arg(testing::toneResponse(out.left, 200.0) / testing::toneResponse(out.right, 200.0)) / omega;
            const std::string label = "form " + std::to_string(form) + ", itd " + std::to_string(c.itdSamples) +
                                      ", travel delay " + std::to_string(c.travelDelaySamples);
            EXPECT_NEAR(trebleDifferenceDb, 0.0, 0.1) << label;
            EXPECT_NEAR(rightLag, std::clamp(c.itdSamples, -64.0f, 64.0f), 0.01) << label;
        }
}

TEST(BinauralVirtualSourceProcessor, NearFieldGainIsTheRatioOfCentreToEarDistance)
{
    struct Case
    {
        float distanceMetres, lateral, expected;
    };
    // The ear sits 0.0875 m from the centre, at a distance of sqrt(d^2 + 0.0875^2 - 2 * d * 0.0875
    // * lateral). At 1 m and lateral 1 that is 0.9125 m, hence a gain of 1 / 0.9125.
    const Case cases[] = {
        {1.0f, 0.0f, 0.99618f},         // straight ahead: both ears slightly farther than the centre
        {1.0f, 1.0f, 1.0f / 0.9125f},   // the ear facing the source
        {1.0f, -1.0f, 1.0f / 1.0875f},  // the ear facing away
        {0.1f, 1.0f, 0.3f / 0.2125f},   // closer than 0.3 m counts as 0.3 m
        {1.0f, 3.0f, 1.0f / 0.9125f},   // lateral clamped to 1
        {0.0875f, 1.0f, 0.3f / 0.2125f} // even a source at the ear itself stays finite
    };
    for (const Case& c : cases)
        EXPECT_NEAR(BinauralVirtualSourceProcessor::nearFieldGain(c.distanceMetres, c.lateral), c.expected, 1e-4f)
            << c.distanceMetres << " m, lateral " << c.lateral;
}

TEST(BinauralVirtualSourceProcessor, NearFieldLiftsTheBassOfTheEarFacingTheSource)
{
    // A close source on one side: its own side's ear gets the louder bass (the level difference
    // between the ears grows as a source comes near); above the shelf the ears stay equal
    // (the fake responses are identical).
    struct Case
    {
        float azimuthDegrees;
        double expectedRightOverLeftBass;
    };
    // The centre distance cancels, which leaves 0.3875 / 0.2125, about 1.82. A source on the left
    // expects the inverse, about 0.55, because the ratio is right over left.
    const double lift = (0.3 / 0.2125) / (0.3 / 0.3875); // nearer ear over farther ear at 0.3 m
    const Case cases[] = {{90.0f, lift}, {-90.0f, 1.0 / lift}, {270.0f, 1.0 / lift}, {0.0f, 1.0}, {180.0f, 1.0}};
    DeltaDatabase database;
    for (const Case& c : cases)
    {
        // Builds a new source for each frequency, so no filter state from one tone reaches the
        // other.
        auto ratioAt = [&](double frequencyHz)
        {
            auto source = Factory().createBinauralVirtualSourceProcessor(database);
            source->setGain(1.0f);
            source->setDistance(0.3f);
            source->setAzimuth(c.azimuthDegrees);
            const Stereo out = render(*source, tone(24 * deltaTaps, frequencyHz));
            // Skips eight blocks, about 2.5 periods at 60 Hz, for the shelf to settle. Both ears
            // are measured over the same stretch, so the source's own level drops out of the
            // ratio.
            return rms(out.right, 8 * deltaTaps, 24 * deltaTaps) / rms(out.left, 8 * deltaTaps, 24 * deltaTaps);
        };
        EXPECT_NEAR(ratioAt(60.0), c.expectedRightOverLeftBass, 0.05 * c.expectedRightOverLeftBass)
            << "azimuth " << c.azimuthDegrees;
        // At 10 kHz the lift must be gone; a plain gain difference between the ears would pass the
        // bass check but fail this one.
        EXPECT_NEAR(ratioAt(10000.0), 1.0, 0.03) << "azimuth " << c.azimuthDegrees;
    }
}

TEST(BinauralVirtualSourceProcessor, SourceOnOneSideReachesThatEarFirstAndLouder)
{
    // The measured head: both sets (interaural delay in its own column, or kept in the responses).
    struct Case
    {
        float azimuthDegrees;
        bool leftSide;
    };
    const Case cases[] = {{-90.0f, true}, {270.0f, true}, {-45.0f, true}, {90.0f, false}, {45.0f, false}};
    for (HrtfDatasetKind kind : {HrtfDatasetKind::TimeAligned, HrtfDatasetKind::Raw})
        for (const Case& c : cases)
        {
            auto source = Factory().createBinauralVirtualSourceProcessor(measured(kind));
            source->setGain(1.0f);
            source->setDistance(1.0f);
            // About the travel time of 1 m, 48000 / 343 = 139.9 samples.
            source->setDelay(140.0f);
            source->setAzimuth(c.azimuthDegrees);
            const Stereo o = render(*source, pulse(3 * deltaTaps, 50));
            auto onset = [](const std::vector<float>& ear)
            {
                // The threshold follows each ear's own peak, so the quieter ear is not called late
                // just because it is quiet. If no sample exceeds it, the result is the signal's
                // length.
                const double threshold = 0.2 * testing::peakOf(ear);
                return static_cast<int>(
                    std::find_if(ear.begin(), ear.end(), [&](float s) { return std::abs(s) > threshold; }) -
                    ear.begin());
            };
            const int nearOnset = c.leftSide ? onset(o.left) : onset(o.right);
            const int farOnset = c.leftSide ? onset(o.right) : onset(o.left);
            const double nearLevel = rms(c.leftSide ? o.left : o.right, 0, o.left.size());
            const double farLevel = rms(c.leftSide ? o.right : o.left, 0, o.left.size());
            const std::string label =
                "azimuth " + std::to_string(c.azimuthDegrees) + ", set " + std::to_string(static_cast<int>(kind));
            // Ten samples are about 0.2 ms.
            EXPECT_GE(farOnset - nearOnset, 10) << label;
            EXPECT_GT(nearLevel, 1.5 * farLevel) << label;
        }
}

/** The largest sample-to-sample step at a block boundary and the largest one inside blocks. */
struct Steps
{
    double atBoundaries = 0.0, insideBlocks = 0.0;
};

Steps stepsOf(const std::vector<float>& y, std::size_t firstBlock)
{
    Steps steps;
    // Starts one sample into the first block, so that y[i - 1] exists even for block 0. With
    // firstBlock 2 the loop begins at 513, leaving out the step from 511 to 512.
    for (std::size_t i = firstBlock * deltaTaps + 1; i < y.size(); ++i)
    {
        // An index divisible by the block length is the first sample of a block, so its step spans
        // the boundary; the other steps lie inside one block.
        double& slot = i % deltaTaps == 0 ? steps.atBoundaries : steps.insideBlocks;
        slot = std::max(slot, std::abs(static_cast<double>(y[i]) - y[i - 1]));
    }
    return steps;
}

/** The largest output of a notch at the tone's frequency, y[i+1] - 2cos(w) y[i] + y[i-1]: a slowly
    changing tone leaves almost nothing, while a click anywhere (also one smeared over a
    response's length, which a boundary check misses) passes it. */
double notchResidue(const std::vector<float>& y, std::size_t firstBlock, double frequencyHz)
{
    // For a steady sine, y[i+1] + y[i-1] equals 2cos(w) y[i], so the three terms cancel whatever
    // its amplitude and phase. A sudden jump of height h leaves about h.
    const double c = 2.0 * std::cos(2.0 * pi * frequencyHz / 48000.0);
    double worst = 0.0;
    for (std::size_t i = firstBlock * deltaTaps + 1; i + 1 < y.size(); ++i)
        worst = std::max(worst, std::abs(y[i + 1] - c * y[i] + y[i - 1]));
    return worst;
}

TEST(BinauralVirtualSourceProcessor, FastOrbitRendersAToneWithoutClicks)
{
    // A 1 kHz tone circling the head four times a second while its distance swings between
    // 0.5 and 2.5 m (delay and gain moving too): a step in the response, delay or gain shows as a
    // boundary jump larger than the tone's own steepest step, or as broadband residue.
    auto source = Factory().createBinauralVirtualSourceProcessor(measured(HrtfDatasetKind::TimeAligned));
    source->setGain(1.0f);
    source->setDoppler(1.0f);
    // 100 blocks last about 0.53 s, a little over two turns, so the azimuth also runs past 360
    // degrees. It advances by 7.68 degrees per block.
    const std::size_t blocks = 100;
    const Stereo out = render(*source, tone(blocks * deltaTaps, 1000.0, 0.5),
                              [&](std::size_t block)
                              {
                                  const double seconds = static_cast<double>(block * deltaTaps) / 48000.0;
                                  const double distance = 1.5 + std::sin(2.0 * pi * 3.0 * seconds);
                                  source->setAzimuth(static_cast<float>(360.0 * 4.0 * seconds));
                                  source->setElevation(static_cast<float>(30.0 * std::sin(2.0 * pi * seconds)));
                                  source->setDistance(static_cast<float>(distance));
                                  // The distance changes by at most 2 * pi * 3, about 19 m/s, far
                                  // below the 343 m/s that a Doppler amount of 1 permits, so the
                                  // delay can keep up with the path.
                                  source->setDelay(static_cast<float>(distance / 343.0 * 48000.0));
                              });
    for (const std::vector<float>* ear : {&out.left, &out.right})
    {
        // The first two blocks are left out, since the sound is still setting in there.
        const Steps steps = stepsOf(*ear, 2);
        // Guards the next check, which a silent output would pass with 0 <= 0.
        EXPECT_GT(steps.insideBlocks, 0.01);
        EXPECT_LE(steps.atBoundaries, steps.insideBlocks);
        EXPECT_LT(notchResidue(*ear, 2, 1000.0), 0.01 * testing::peakOf(*ear));
    }
}

TEST(BinauralVirtualSourceProcessor, MatchesTheLiteralAlgorithmOnAMovingSource)
{
    IHrtfDatabase& database = measured(HrtfDatasetKind::TimeAligned);
    auto fast = Factory().createBinauralVirtualSourceProcessor(database);
    testing::LiteralBinauralSource literal(database);
    fast->setGain(0.8f);
    literal.setGain(0.8f);
    fast->setDoppler(0.6f);
    literal.setDoppler(0.6f);
    std::vector<float> clip = testing::makeNoise(40 * deltaTaps, 9);
    const std::vector<float> sine = tone(clip.size(), 440.0);
    // The noise exercises the whole spectrum, the sine gives a steady part on which slow changes
    // show.
    for (std::size_t i = 0; i < clip.size(); ++i)
        clip[i] = 0.3f * clip[i] + 0.5f * sine[i];

    double worst = 0.0, peak = 0.0;
    for (std::size_t block = 0; block < 40; ++block)
    {
        const float azimuth = -120.0f + 9.0f * static_cast<float>(block);
        const float elevation = 20.0f * std::sin(0.3f * static_cast<float>(block));
        // Runs from 0.2 m, inside the 0.3 m limit, to 6.05 m. That is about 28 m/s, under the 44
        // m/s or so that a Doppler amount of 0.6 allows.
        const float distance = 0.2f + 0.15f * static_cast<float>(block);
        const float delay = distance / 343.0f * 48000.0f;
        fast->setAzimuth(azimuth);
        fast->setElevation(elevation);
        fast->setDistance(distance);
        fast->setDelay(delay);
        literal.azimuth = azimuth;
        literal.elevation = elevation;
        literal.setDistance(distance);
        literal.targetDelay = delay;
        const float* input = clip.data() + block * deltaTaps;
        const BufferView result = fast->process(makeMonoView(const_cast<float*>(input), deltaTaps));
        // Both sides carry state, so each must process every block exactly once and with the same
        // settings.
        const auto expected = literal.process(input);
        for (std::size_t ear = 0; ear < 2; ++ear)
            for (std::size_t i = 0; i < deltaTaps; ++i)
            {
                worst = std::max(worst, std::abs(static_cast<double>(result.channels[ear][i]) - (*expected[ear])[i]));
                peak = std::max(peak, std::abs(static_cast<double>((*expected[ear])[i])));
            }
    }
    // Two silent outputs would agree perfectly; this makes sure there was something to compare.
    EXPECT_GT(peak, 0.1);
    // The tolerance is 1e-5 for peaks up to 1 and grows in proportion above that.
    EXPECT_LT(worst, 1e-5 * std::max(peak, 1.0)) << "largest difference " << worst << " at peak " << peak;
}

TEST(BinauralVirtualSourceProcessor, ProcessAllocatesNothingAfterConstruction)
{
    auto source = Factory().createBinauralVirtualSourceProcessor(measured(HrtfDatasetKind::TimeAligned));
    std::vector<float> block = testing::makeNoise(deltaTaps, 10);
    // Created after the source, the measured set and the input, so what those allocate is not
    // counted. The first call of process does fall under it, so memory obtained lazily there would
    // show.
    qv::testing::AllocationCounter counter;
    for (int i = 0; i < 20; ++i)
    {
        source->setAzimuth(17.0f * static_cast<float>(i));
        source->setElevation(static_cast<float>(i) - 10.0f);
        source->setGain(1.0f);
        source->setDistance(0.2f + static_cast<float>(i));
        source->setDelay(100.0f * static_cast<float>(i));
        // Switches the limit on and off from block to block, so both states and the change between
        // them are covered. The other values move as well, with delays from 0 to 1900 samples.
        source->setCutoffLimit(i % 2 == 0 ? 0.0f : 8000.0f);
        source->setDoppler(0.5f);
        source->process(makeMonoView(block.data(), deltaTaps));
    }
    EXPECT_EQ(counter.count(), 0u);
}

} // namespace
} // namespace qv::dsp
