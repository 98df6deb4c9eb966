/*
 * Checks a late-reverberation chain by numbers, from the decay envelope and the room estimators
 * through the response generator to the processor that convolves blocks with its output. Helper
 * functions reduce noise-like responses to a decay time, a correlation or an energy, so the tests
 * can judge them without fixing individual samples. Two factories derived from
 * ForwardingDspFactory wrap chosen products in decorators that record what passes through them.
 * The decorators write into members of their factory by reference, so a factory has to outlive
 * whatever was built from it. Generator tests set parameters and then read a response, while
 * processor tests push 256-frame blocks, an impulse followed by silence.
 */
#include "dsp/factory/Factory.h"
#include "dsp/filters/LinkwitzRileyFilterProcessor.h"
#include "dsp/processing/DspException.h"
#include "dsp/reverb/RT60.h"
#include "dsp/reverb/ReverbTailIRGenerator.h"
#include "dsp/reverb/ReverbTailOnsetEstimator.h"
#include "dsp/reverb/ReverbTailProcessor.h"
#include "dsp/reverb/ReverbTailStartLevelEstimator.h"
#include "fakes/ForwardingDspFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace
{

using namespace qv::dsp;
using Seconds = std::chrono::duration<float>;

/** The reverberation time read from a response's energy decay curve (backward-integrated energy),
    fitted between -5 and -25 dB as a room acoustician would (T20 scaled to 60 dB). */
double measuredRt60Seconds(const std::vector<float>& response, double sampleRate)
{
    // One element longer than the response: the final zero lets the backward sum start without a
    // special case, and remaining[0] ends up as the total energy.
    std::vector<double> remaining(response.size() + 1, 0.0);
    // Counts an unsigned index down to 0: the comparison sees the old value and the body the
    // decremented one, so it runs from size - 1 to 0 and not at all for an empty response.
    for (std::size_t i = response.size(); i-- > 0;)
        remaining[i] = remaining[i + 1] + static_cast<double>(response[i]) * response[i];
    double sumT = 0.0, sumL = 0.0, sumTT = 0.0, sumTL = 0.0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < response.size(); ++i)
    {
        // The level starts at 0 dB and can only fall. The response must hold some energy, or this
        // is 0/0; trailing zero samples give minus infinity, which the -25 dB bound below drops.
        const double level = 10.0 * std::log10(remaining[i] / remaining[0]);
        if (level > -5.0 || level < -25.0)
            continue;
        const double t = static_cast<double>(i) / sampleRate;
        sumT += t;
        sumL += level;
        sumTT += t * t;
        sumTL += t * level;
        ++count;
    }
    const double n = static_cast<double>(count);
    // Least-squares slope of level against time, which needs at least two samples inside the
    // window. A slope of -40 dB per second, for example, returns -60 / -40 = 1.5 s.
    const double slope = (n * sumTL - sumT * sumL) / (n * sumTT - sumT * sumT); // dB per second
    return -60.0 / slope;
}

// Normalised correlation at zero lag, without removing the mean: 1 for the same waveform at any
// positive scale, -1 for an inverted one, near 0 for independent noise. The second signal must be
// at least as long as the first, and neither may be silent, since the energies form the divisor.
double correlation(const std::vector<float>& a, const std::vector<float>& b)
{
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        ab += static_cast<double>(a[i]) * b[i];
        aa += static_cast<double>(a[i]) * a[i];
        bb += static_cast<double>(b[i]) * b[i];
    }
    return ab / std::sqrt(aa * bb);
}

// Takes a pointer and a count so that a caller can measure just the start of a signal. The square
// of even the smallest float is representable as a double, so a result of exactly 0.0 means that
// every sample is zero.
double energyOf(const float* samples, std::size_t count)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return sum;
}

/** An envelope that remembers the last decay time it was given. */
class RecordingRT60 final : public IRT60
{
public:
    RecordingRT60(float sampleRate, float& lastSeconds_) : inner(sampleRate), lastSeconds(lastSeconds_) {}
    void setDecayTime(const Seconds& seconds) override
    {
        // Stored as received, before the real envelope sees it, so a test reads what the generator
        // asked for and not what the envelope made of it.
        lastSeconds = seconds.count();
        inner.setDecayTime(seconds);
    }
    void applyDecay(std::vector<float>& impulseResponse) override { inner.applyDecay(impulseResponse); }

private:
    RT60 inner;
    // Refers to a slot owned by whoever built this object, which keeps the value readable after
    // the envelope has vanished inside a generator.
    float& lastSeconds;
};

/** A generator that counts how often it is asked for responses. */
class CountingGenerator final : public IReverbTailIRGenerator
{
public:
    CountingGenerator(std::unique_ptr<IReverbTailIRGenerator> inner_, std::atomic<int>& generations_)
        : inner(std::move(inner_)),
          generations(generations_)
    {
    }
    void setStartDensity(std::size_t pulses) override { inner->setStartDensity(pulses); }
    void setEndDensity(std::size_t pulses) override { inner->setEndDensity(pulses); }
    void setScattering(float scattering) override { inner->setScattering(scattering); }
    void setRt60(const Seconds& seconds) override { inner->setRt60(seconds); }
    void setHfDamping(float damping) override { inner->setHfDamping(damping); }
    std::vector<std::vector<float>> generate() override
    {
        // Counts calls, not channels: one call returns the responses of all channels together.
        ++generations;
        return inner->generate();
    }

private:
    std::unique_ptr<IReverbTailIRGenerator> inner;
    // Atomic, so that a count made on one thread can be read from another without a data race.
    std::atomic<int>& generations;
};

/** The real factory, but its envelopes report their decay times and its generators count. */
class ObservingFactory final : public qv::dsp::testing::ForwardingDspFactory
{
public:
    std::unique_ptr<IRT60> createRT60(float sampleRate) override
    {
        // Hands out the slots in order of creation: the first envelope reports to slot 0, the
        // eighth to slot 7, and a ninth would wrap round and share slot 0. Reading a slot as a
        // band therefore relies on the envelopes being created in band order.
        return std::make_unique<RecordingRT60>(sampleRate, decayTimes[envelopes++ % decayTimes.size()]);
    }
    std::unique_ptr<IReverbTailIRGenerator> createReverbTailIRGenerator(std::size_t channels, float sampleRate,
                                                                        IHrtfDatabase* hrtf) override
    {
        // Passing *this makes the generator fetch its own parts from this factory too, which is
        // how its envelopes come to be the recording ones.
        return std::make_unique<CountingGenerator>(
            std::make_unique<ReverbTailIRGenerator>(channels, sampleRate, hrtf, *this), generations);
    }

    std::array<float, 8> decayTimes{};
    std::size_t envelopes = 0;
    std::atomic<int> generations{0};
};

/** Velvet noise that keeps the magnitudes of the pulses it generated last. */
class RecordingNoise final : public IVelvetNoiseProcessor
{
public:
    RecordingNoise(std::unique_ptr<IVelvetNoiseProcessor> inner_, std::vector<float>& magnitudes_)
        : inner(std::move(inner_)),
          magnitudes(magnitudes_)
    {
    }
    void setStartDensity(std::size_t pulses) override { inner->setStartDensity(pulses); }
    void setEndDensity(std::size_t pulses) override { inner->setEndDensity(pulses); }
    void setAmplitudeSpread(float percent) override { inner->setAmplitudeSpread(percent); }
    void setDuration(std::chrono::duration<double> duration) override { inner->setDuration(duration); }
    BufferView process(const BufferView& in) override
    {
        // The real processor runs first and its output is returned untouched; the recording is
        // replaced on each call, so it describes the latest one. Only channel 0 is read, and the
        // zeros between pulses are skipped, which leaves one magnitude per nonzero sample.
        const BufferView out = inner->process(in);
        magnitudes.clear();
        for (std::size_t i = 0; i < out.numFrames; ++i)
            if (out.channels[0][i] != 0.0f)
                magnitudes.push_back(std::fabs(out.channels[0][i]));
        return out;
    }

private:
    std::unique_ptr<IVelvetNoiseProcessor> inner;
    std::vector<float>& magnitudes;
};

/** The real factory, but its velvet noise reports its pulses. */
class NoiseRecordingFactory final : public qv::dsp::testing::ForwardingDspFactory
{
public:
    std::unique_ptr<IVelvetNoiseProcessor> createVelvetNoiseProcessor(float sampleRate) override
    {
        // The qualified call reaches the base factory's version. Without the qualifier this
        // override would call itself without end.
        return std::make_unique<RecordingNoise>(ForwardingDspFactory::createVelvetNoiseProcessor(sampleRate),
                                                magnitudes);
    }

    std::vector<float> magnitudes;
};

/** One block view over a stereo buffer pair. */
BufferView stereoView(std::vector<float>& left, std::vector<float>& right)
{
    // The view owns nothing: both vectors must stay alive and keep their storage while it is in
    // use. The frame count comes from the left one, so the right one must be at least as long.
    BufferView view;
    view.channels[0] = left.data();
    view.channels[1] = right.data();
    view.numChannels = 2;
    view.numFrames = left.size();
    return view;
}

TEST(RT60, FallsBySixtyDecibelsOverTheDecayTimeAndFadesToZero)
{
    RT60 envelope(48000.0f);
    envelope.setDecayTime(Seconds(0.5f));
    // 0.5 s at 48000 samples per second.
    EXPECT_EQ(envelope.getDecayLength(), 24000u);
    std::vector<float> ones(48000, 1.0f);
    envelope.applyDecay(ones);
    EXPECT_FLOAT_EQ(ones[0], 1.0f);
    // The decay is a straight line in decibels, so the full 24000 samples give -60 dB and half of
    // them -30 dB. Both points lie far ahead of the fade at the end of the 48000 samples.
    EXPECT_NEAR(20.0 * std::log10(ones[24000]), -60.0, 0.05);
    EXPECT_NEAR(20.0 * std::log10(ones[12000]), -30.0, 0.05);
    // The last 240 samples (5 ms) fade to exactly zero without a step.
    EXPECT_EQ(ones.back(), 0.0f);
    const float beforeFade = ones[48000 - 241];
    // The first faded sample must still be one ordinary decay step below its predecessor, a factor
    // of about 0.99971. A fade that had already taken off 1/240 here would miss the tolerance of
    // 0.1 percent.
    EXPECT_NEAR(ones[48000 - 240], beforeFade * std::pow(0.001f, 1.0f / 24000.0f), beforeFade * 1e-3f);
    for (std::size_t i = 48000 - 240; i + 1 < ones.size(); ++i)
        EXPECT_LT(ones[i + 1], ones[i]);
}

TEST(RT60, ZeroNegativeOrUndefinedDecayTimesSilence)
{
    // NaN is listed because every ordered comparison with it is false, so a check written as
    // "seconds <= 0" would let it through.
    for (float seconds : {0.0f, -1.0f, std::nanf("")})
    {
        RT60 envelope(48000.0f);
        envelope.setDecayTime(Seconds(seconds));
        std::vector<float> ones(1000, 1.0f);
        envelope.applyDecay(ones);
        EXPECT_EQ(*std::max_element(ones.begin(), ones.end()), 0.0f) << seconds;
    }
    RT60 shortSignal(48000.0f);
    shortSignal.setDecayTime(Seconds(1.0f));
    std::vector<float> three(3, 1.0f); // shorter than the fade: faded over its own length
    shortSignal.applyDecay(three);
    EXPECT_EQ(three[2], 0.0f);
    EXPECT_GT(three[0], three[1]);
}

TEST(ReverbTailEstimators, OnsetAndStartLevelFollowTheRoom)
{
    struct Case
    {
        float width, depth, height, absorption, onsetSamples, startLevel;
    };
    // The expected onset is 20 V/S + 12 ms at 48 samples per millisecond. For 10 x 10 x 3 m, V =
    // 300 and S = 320, which gives 18.75 + 12 = 30.75 ms or 1476 samples. Absorption leaves the
    // onset alone and affects just the start level.
    const Case cases[] = {
        {12.0f, 12.0f, 12.0f, 0.2f, 2496.0f, 0.012358f}, // V/S = 2: onset 52 ms
        {10.0f, 10.0f, 3.0f, 0.2f, 1476.0f, -1.0f},      // the defaults: 30.75 ms
        {10.0f, 10.0f, 3.0f, 0.0f, 1476.0f, 0.015848933f}, {10.0f, 10.0f, 3.0f, 1.0f, 1476.0f, 0.0f},
        {10.0f, 10.0f, 3.0f, 7.0f, 1476.0f, 0.0f}, // absorption above 1 acts as 1
    };
    for (const Case& c : cases)
    {
        ReverbTailOnsetEstimator onset;
        ReverbTailStartLevelEstimator level;
        onset.setWidth(c.width);
        onset.setDepth(c.depth);
        onset.setHeight(c.height);
        level.setWidth(c.width);
        level.setDepth(c.depth);
        level.setHeight(c.height);
        level.setAbsorption(c.absorption);
        EXPECT_NEAR(onset.estimateOnsetSamples(), c.onsetSamples, 0.01f) << c.width << " abs " << c.absorption;
        // A negative start level marks a case whose level is not checked.
        if (c.startLevel >= 0.0f)
        {
            EXPECT_NEAR(level.estimateStartLevel(), c.startLevel, 2e-6f) << c.width << " abs " << c.absorption;
        }
    }
    // An estimator that was given no sizes answers as the 10 x 10 x 3 m room does.
    EXPECT_NEAR(ReverbTailOnsetEstimator().estimateOnsetSamples(), 1476.0f, 0.01f);
}

TEST(ReverbTailEstimators, RaiseDegenerateRoomsToOneCentimetre)
{
    ReverbTailOnsetEstimator zero;
    ReverbTailOnsetEstimator centimetre;
    ReverbTailStartLevelEstimator zeroLevel;
    for (float size : {0.0f, -3.0f})
    {
        zero.setWidth(size);
        zero.setDepth(size);
        zero.setHeight(size);
        zeroLevel.setWidth(size);
        zeroLevel.setDepth(size);
        zeroLevel.setHeight(size);
    }
    // The reference is a cube of 1 cm, whose V/S is 1/600 m; its onset is therefore about 12.03
    // ms, barely above the constant part.
    centimetre.setWidth(0.01f);
    centimetre.setDepth(0.01f);
    centimetre.setHeight(0.01f);
    EXPECT_FLOAT_EQ(zero.estimateOnsetSamples(), centimetre.estimateOnsetSamples());
    EXPECT_TRUE(std::isfinite(zeroLevel.estimateStartLevel()));
}

TEST(ReverbTailIRGenerator, SpreadsTheBandDecaysByHighFrequencyDamping)
{
    struct Case
    {
        float damping;
        std::array<float, 8> expected;
    };
    // Band b of 0 to 7 decays for rt60 * 10^(-damping * b / 7). With damping 0.4 the top band gets
    // 1.5 * 10^-0.4 = 0.597 s; with full damping it gets a tenth, 0.15 s.
    const Case cases[] = {
        {0.4f, {1.500f, 1.315f, 1.153f, 1.011f, 0.886f, 0.777f, 0.681f, 0.597f}},
        {0.0f, {1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f}},
        {3.0f, {1.5f, 1.0795f, 0.7769f, 0.5591f, 0.4024f, 0.2896f, 0.2084f, 0.15f}}, // acts as 1
    };
    for (const Case& c : cases)
    {
        // A new factory for each case restarts the envelope count at 0, which keeps slot and band
        // numbers in step.
        ObservingFactory factory;
        ReverbTailIRGenerator generator(2, 48000.0f, nullptr, factory);
        generator.setRt60(Seconds(1.5f));
        generator.setHfDamping(c.damping);
        // generate() is not called here: the setters themselves must pass the new decay times on
        // to the envelopes.
        for (std::size_t band = 0; band < 8; ++band)
            EXPECT_NEAR(factory.decayTimes[band], c.expected[band], 0.001f)
                << "damping " << c.damping << " band " << band;
    }
}

TEST(ReverbTailIRGenerator, ResponsesLastOnePointSixRt60AndAreEmptyAtZero)
{
    Factory factory;
    ReverbTailIRGenerator generator(2, 48000.0f, nullptr, factory);
    generator.setRt60(Seconds(1.5f));
    const auto responses = generator.generate();
    ASSERT_EQ(responses.size(), 2u);
    // 1.6 * 1.5 s * 48000 = 115200 samples.
    EXPECT_EQ(responses[0].size(), 115200u);
    EXPECT_EQ(responses[1].size(), 115200u);
    EXPECT_GT(energyOf(responses[0].data(), responses[0].size()), 0.0);

    // Reuses the generator that has just made a long response, so nothing of it may linger. The
    // outer vector keeps one entry per channel even when the responses are empty.
    generator.setRt60(Seconds(0.0f));
    const auto empty = generator.generate();
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_TRUE(empty[0].empty());
    EXPECT_TRUE(empty[1].empty());
}

TEST(ReverbTailIRGenerator, EnergyDecaysAtTheRequestedRt60)
{
    Factory factory;
    ReverbTailIRGenerator generator(1, 48000.0f, nullptr, factory);
    generator.setHfDamping(0.0f); // every band decays alike
    for (float rt60 : {0.5f, 1.5f})
    {
        generator.setRt60(Seconds(rt60));
        const auto responses = generator.generate();
        // The response is noise, so its fitted slope scatters; 10 percent allows for that. At 1.6
        // decay times the response ends near -96 dB, too low for the cut to bend the fitted range.
        EXPECT_NEAR(measuredRt60Seconds(responses[0], 48000.0), rt60, rt60 * 0.1) << rt60;
    }
}

TEST(ReverbTailIRGenerator, ChannelsShareTheBassAndDifferAbove700Hz)
{
    Factory factory;
    // The generator receives a raw pointer. Declaring the database first means it is destroyed
    // after the generator.
    auto hrtf = factory.createHrtfDatabase(HrtfDatasetKind::TimeAligned);
    ReverbTailIRGenerator generator(2, 48000.0f, hrtf.get(), factory);
    generator.setRt60(Seconds(1.0f));
    generator.setHfDamping(0.4f);
    const auto responses = generator.generate();
    ASSERT_EQ(responses.size(), 2u);

    // Split both ears again, a little away from the crossover so its overlap does not blur the bands.
    auto bands = [&](const std::vector<float>& response, float frequency)
    {
        // A new filter for each call, so that no filter state carries over from one ear to the
        // other.
        LinkwitzRileyFilterProcessor split(48000.0f, factory);
        split.setCrossoverFrequency(frequency);
        std::vector<float> low, high;
        split.split(response, low, high);
        return std::make_pair(low, high);
    };
    const auto [leftLow, unusedLeftHigh] = bands(responses[0], 300.0f);
    const auto [rightLow, unusedRightHigh] = bands(responses[1], 300.0f);
    const auto [unusedLeftLow, leftHigh] = bands(responses[0], 2000.0f);
    const auto [unusedRightLow, rightHigh] = bands(responses[1], 2000.0f);
    EXPECT_GT(correlation(leftLow, rightLow), 0.95);
    // The magnitude is taken because independent noise may correlate slightly in either direction.
    EXPECT_LT(std::abs(correlation(leftHigh, rightHigh)), 0.1);
}

TEST(ReverbTailIRGenerator, ScatteringSpreadsThePulseSizesOverItsWholeRange)
{
    // The room's scattering runs 0..1; at 1 the pulses take every size from silence to full.
    struct Case
    {
        float scattering;
        float smallestAtMost, smallestAtLeast;
    };
    // The smallest pulse should lie near 1 - scattering: 1 without scattering, just above 0.5 at
    // 0.5, close to 0 at 1. A setting of 3 acts as 1.
    const Case cases[] = {{0.0f, 1.0f, 1.0f}, {0.5f, 0.52f, 0.5f}, {1.0f, 0.02f, 0.0f}, {3.0f, 0.02f, 0.0f}};
    for (const Case& c : cases)
    {
        NoiseRecordingFactory factory;
        ReverbTailIRGenerator generator(1, 48000.0f, nullptr, factory);
        generator.setStartDensity(2000);
        generator.setEndDensity(3000);
        generator.setRt60(Seconds(0.5f));
        generator.setScattering(c.scattering);
        (void)generator.generate();
        // An assertion that ends the test, because the iterators taken next are dereferenced and
        // an empty list would have none to read. The many pulses also make it likely that some
        // land within 0.02 of either end of the range.
        ASSERT_GT(factory.magnitudes.size(), 1000u);
        const auto [smallest, largest] = std::minmax_element(factory.magnitudes.begin(), factory.magnitudes.end());
        EXPECT_LE(*smallest, c.smallestAtMost) << "scattering " << c.scattering;
        EXPECT_GE(*smallest, c.smallestAtLeast) << "scattering " << c.scattering;
        EXPECT_GT(*largest, 0.98f) << "scattering " << c.scattering;
        EXPECT_LE(*largest, 1.0f) << "scattering " << c.scattering;
    }
}

TEST(ReverbTailProcessor, RejectsChannelCountsOutsideOneToSixteen)
{
    Factory factory;
    // Caught by hand instead of with EXPECT_THROW so that the message can be compared too; an
    // exception of another type escapes and fails the test.
    try
    {
        ReverbTailProcessor tail(0, 256, 48000.0f, factory);
        FAIL() << "no exception for 0 channels";
    }
    catch (const DspException& error)
    {
        EXPECT_STREQ(error.what(), "ReverbTailProcessor requires at least one channel");
    }
    try
    {
        // The upper bound is tried through the factory, the lower one on the constructor, so both
        // ways of making a tail have to reject bad counts.
        factory.createReverbTailProcessor(17, 256, 48000.0f);
        FAIL() << "no exception for 17 channels";
    }
    catch (const DspException& error)
    {
        EXPECT_STREQ(error.what(), "ReverbTailProcessor channel count exceeds BufferView::maxChannels");
    }
}

TEST(ReverbTailProcessor, RejectsBlocksItCannotConvolve)
{
    Factory factory;
    auto tail = factory.createReverbTailProcessor(2, 256, 48000.0f);
    // One frame short of the 256 the tail was built for, with the right number of channels, so the
    // length alone is at fault.
    std::vector<float> left(255, 0.0f), right(255, 0.0f);
    EXPECT_THROW(tail->process(stereoView(left, right)), DspException);
    EXPECT_THROW(tail->process(BufferView{}), DspException);
}

// Each test gets its own fixture and with it a factory whose generation count starts at 0. The
// factory is a member, so it outlives the tails declared inside the test bodies.
class ReverbTailProcessorBlocks : public ::testing::Test
{
protected:
    /** Runs an impulse and then silence through the tail, returning both channels' outputs. */
    std::array<std::vector<float>, 2> impulseResponse(IReverbTailProcessor& tail, std::size_t blocks)
    {
        std::array<std::vector<float>, 2> out;
        std::vector<float> left(256, 0.0f), right(256, 0.0f);
        left[0] = right[0] = 1.0f;
        for (std::size_t b = 0; b < blocks; ++b)
        {
            const BufferView result = tail.process(stereoView(left, right));
            // Copies the samples out before the next call, since the view does not own them. The
            // loop expects a tail of two channels.
            for (std::size_t ch = 0; ch < 2; ++ch)
                out[ch].insert(out[ch].end(), result.channels[ch], result.channels[ch] + result.numFrames);
            // Silent input from the second block on, so whatever still comes out is the response
            // to the one impulse.
            left[0] = right[0] = 0.0f;
        }
        return out;
    }

    ObservingFactory factory;
};

TEST_F(ReverbTailProcessorBlocks, RegeneratesOncePerBatchOfChanges)
{
    ReverbTailProcessor tail(2, 256, 48000.0f, factory);
    tail.setRt60(Seconds(0.3f));
    impulseResponse(tail, 2);
    // Construction and the setter together cost one generation, and the second block adds none.
    EXPECT_EQ(factory.generations.load(), 1);
    tail.setWidth(8.0f);
    tail.setHeight(4.0f);
    tail.setDepth(6.0f);
    tail.setAbsorption(0.3f);
    tail.setHfDamping(0.5f);
    tail.setScattering(0.2f);
    tail.setRt60(Seconds(0.3f)); // an unchanged value still counts as a change
    tail.setStartDensity(2000);
    tail.setEndDensity(3000);
    impulseResponse(tail, 3);
    // Nine setters in a row cost a single further generation, and the three blocks after them do
    // not repeat it.
    EXPECT_EQ(factory.generations.load(), 2);
    // 20 V/S + 12 ms for 8 x 6 x 4 m.
    EXPECT_NEAR(tail.getOnsetMilliseconds(), 20.0f * 192.0f / 208.0f + 12.0f, 0.01f);
}

TEST_F(ReverbTailProcessorBlocks, FullAbsorptionSilencesTheTail)
{
    ReverbTailProcessor tail(2, 256, 48000.0f, factory);
    tail.setRt60(Seconds(0.3f));
    tail.setAbsorption(1.0f);
    const auto out = impulseResponse(tail, 40);
    // Compared with exact zero: a start level of 0 has to multiply the tail away completely, not
    // just make it quiet.
    EXPECT_EQ(energyOf(out[0].data(), out[0].size()), 0.0);
    EXPECT_EQ(energyOf(out[1].data(), out[1].size()), 0.0);
}

TEST_F(ReverbTailProcessorBlocks, TailStartsAfterTheRoomsOnsetAndDecaysAtItsRt60)
{
    ReverbTailProcessor tail(2, 256, 48000.0f, factory);
    tail.setRt60(Seconds(0.5f));
    tail.setHfDamping(0.0f);
    tail.setWidth(12.0f);
    tail.setDepth(12.0f);
    tail.setHeight(12.0f);
    // 200 blocks are 51200 samples, enough for the onset of 2496 and the response of 1.6 * 0.5 s =
    // 38400 samples.
    const auto out = impulseResponse(tail, 200);
    const double total = energyOf(out[0].data(), out[0].size());
    // Has to hold before the next check, which divides by this total.
    ASSERT_GT(total, 0.0);
    // Onset 2496 samples; only the equalizer's 256-tap half may reach earlier.
    EXPECT_LT(energyOf(out[0].data(), 2496 - 300) / total, 1e-9);
    const std::vector<float> tailOnly(out[0].begin() + 2496, out[0].end());
    EXPECT_NEAR(measuredRt60Seconds(tailOnly, 48000.0), 0.5, 0.06);
    EXPECT_LT(std::abs(correlation(out[0], out[1])), 0.9); // the ears are not one signal
}

} // namespace
