#include "audio/reverb/ReverbTailProcessor.h"
#include "dsp/reverb/ReverbTailIRGenerator.h"
#include "fakes/ForwardingDspFactory.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

namespace
{

using qv::orvela::audio::ReverbTailProcessor;
using qv::testing::AllocationCounter;
namespace dsp = qv::dsp;

/** A generator that counts its regenerations (on whichever thread runs them). */
class CountingGenerator final : public dsp::IReverbTailIRGenerator
{
public:
    CountingGenerator(std::unique_ptr<dsp::IReverbTailIRGenerator> inner_, std::atomic<int>& count_)
        : inner(std::move(inner_)),
          count(count_)
    {
    }
    void setStartDensity(std::size_t pulses) override { inner->setStartDensity(pulses); }
    void setEndDensity(std::size_t pulses) override { inner->setEndDensity(pulses); }
    void setScattering(float scattering) override { inner->setScattering(scattering); }
    void setRt60(const std::chrono::duration<float>& seconds) override { inner->setRt60(seconds); }
    void setHfDamping(float damping) override { inner->setHfDamping(damping); }
    std::vector<std::vector<float>> generate() override
    {
        auto responses = inner->generate();
        ++count; // counted once the responses exist, so a waiting test sees a finished generation
        return responses;
    }

private:
    std::unique_ptr<dsp::IReverbTailIRGenerator> inner;
    std::atomic<int>& count;
};

class CountingFactory final : public dsp::testing::ForwardingDspFactory
{
public:
    std::unique_ptr<dsp::IReverbTailIRGenerator> createReverbTailIRGenerator(std::size_t channels, float sampleRate,
                                                                             dsp::IHrtfDatabase* hrtf) override
    {
        return std::make_unique<CountingGenerator>(real.createReverbTailIRGenerator(channels, sampleRate, hrtf),
                                                   generations);
    }

    std::atomic<int> generations{0};
};

/** Responses that depend only on the RT60, the same on every call: two live reverbs built from
    this generator sound alike, so one that rests can be compared with one that never does.
    While the gate is closed a regeneration waits, so a test can ask for new responses and be sure
    that no block takes one up before it looks. */
class FixedGenerator final : public dsp::IReverbTailIRGenerator
{
public:
    FixedGenerator(std::atomic<int>& count_, const std::atomic<bool>& gate_) : count(count_), gate(gate_) {}
    void setStartDensity(std::size_t) override {}
    void setEndDensity(std::size_t) override {}
    void setScattering(float) override {}
    void setRt60(const std::chrono::duration<float>& seconds) override { rt60 = seconds.count(); }
    void setHfDamping(float) override {}
    std::vector<std::vector<float>> generate() override
    {
        while (!gate.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto length = static_cast<std::size_t>(1.6f * rt60 * 48000.0f);
        std::vector<std::vector<float>> responses(2, std::vector<float>(length));
        for (std::size_t channel = 0; channel < 2; ++channel)
        {
            std::mt19937 noise(static_cast<unsigned>(channel + 1));
            std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
            for (std::size_t i = 0; i < length; ++i)
                responses[channel][i] = sample(noise) * std::exp(-6.9f * static_cast<float>(i) / (rt60 * 48000.0f));
        }
        ++count;
        return responses;
    }

private:
    std::atomic<int>& count;
    const std::atomic<bool>& gate;
    float rt60 = 1.5f;
};

class FixedResponseFactory final : public dsp::testing::ForwardingDspFactory
{
public:
    std::unique_ptr<dsp::IReverbTailIRGenerator> createReverbTailIRGenerator(std::size_t, float,
                                                                             dsp::IHrtfDatabase*) override
    {
        return std::make_unique<FixedGenerator>(generations, open);
    }

    std::atomic<int> generations{0};
    std::atomic<bool> open{true};
};

/** Drives the live reverb like the engine: one 256-frame stereo send block at a time. */
class LiveReverb : public ::testing::Test
{
protected:
    static constexpr std::size_t block = 256;

    LiveReverb() : left(block, 0.0f), right(block, 0.0f) {}

    dsp::BufferView sendView()
    {
        dsp::BufferView view;
        view.channels[0] = left.data();
        view.channels[1] = right.data();
        view.numChannels = 2;
        view.numFrames = block;
        return view;
    }

    /** Fills the send with the next block of a 200 Hz sine. */
    void nextSineBlock()
    {
        for (std::size_t i = 0; i < block; ++i, ++phaseFrames)
            left[i] = right[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 200.0f * phaseFrames / 48000.0f);
    }

    /** Processes one block and appends the left output to the recording. */
    void processInto(ReverbTailProcessor& reverb, std::vector<float>& recording)
    {
        const dsp::BufferView out = reverb.process(sendView());
        ASSERT_EQ(out.numChannels, 2u);
        recording.insert(recording.end(), out.channels[0], out.channels[0] + out.numFrames);
    }

    /** Largest step between neighbouring samples in [first, last). */
    static float largestStep(const std::vector<float>& samples, std::size_t first, std::size_t last)
    {
        float step = 0.0f;
        for (std::size_t i = std::max<std::size_t>(first, 1); i < last; ++i)
            step = std::max(step, std::abs(samples[i] - samples[i - 1]));
        return step;
    }

    static float largestMagnitude(const std::vector<float>& samples)
    {
        float peak = 0.0f;
        for (float sample : samples)
            peak = std::max(peak, std::abs(sample));
        return peak;
    }

    static bool silent(const dsp::BufferView& view)
    {
        for (std::size_t ch = 0; ch < view.numChannels; ++ch)
            for (std::size_t i = 0; i < view.numFrames; ++i)
                if (view.channels[ch][i] != 0.0f)
                    return false;
        return true;
    }

    CountingFactory factory;
    std::vector<float> left;
    std::vector<float> right;
    std::size_t phaseFrames = 0;
};

TEST_F(LiveReverb, SoundsFromTheFirstBlockAndRejectsBlocksItCannotConvolve)
{
    ReverbTailProcessor reverb(48000.0f, block, factory);
    EXPECT_EQ(factory.generations.load(), 1);
    left[0] = right[0] = 1.0f;
    double energy = 0.0;
    for (int b = 0; b < 20; ++b)
    {
        const dsp::BufferView out = reverb.process(sendView());
        ASSERT_EQ(out.numChannels, 2u);
        ASSERT_EQ(out.numFrames, block);
        for (std::size_t i = 0; i < block; ++i)
            energy += out.channels[0][i] * out.channels[0][i];
        left[0] = right[0] = 0.0f;
    }
    EXPECT_GT(energy, 0.0);

    dsp::BufferView shortBlock = sendView();
    shortBlock.numFrames = block - 1;
    EXPECT_EQ(reverb.process(shortBlock).numChannels, 0u);
    EXPECT_EQ(reverb.process(dsp::BufferView{}).numChannels, 0u);
}

TEST_F(LiveReverb, ALookaheadOfOneBlockGivesTheSameReverbOneBlockEarlier)
{
    ReverbTailProcessor reverb(48000.0f, block, factory);
    // The answer to an impulse, then silence until the responses have passed.
    auto respond = [&]
    {
        std::vector<float> recording;
        left[0] = right[0] = 1.0f;
        for (int b = 0; b < 12; ++b)
        {
            processInto(reverb, recording);
            left[0] = right[0] = 0.0f;
        }
        for (int b = 0; b < 480; ++b)
            reverb.process(sendView());
        return recording;
    };
    const std::vector<float> inStep = respond();
    reverb.setLookaheadFrames(block);
    const std::vector<float> ahead = respond();

    const float loudest = largestMagnitude(inStep);
    ASSERT_GT(loudest, 0.0f);
    for (std::size_t i = 0; i + block < inStep.size(); ++i)
        ASSERT_NEAR(ahead[i], inStep[i + block], 1.0e-4f * loudest) << "frame " << i;
}

TEST_F(LiveReverb, RegeneratesOncePerBatchOfChanges)
{
    ReverbTailProcessor reverb(48000.0f, block, factory);
    ASSERT_EQ(factory.generations.load(), 1);
    // Seven commands due in the same sub-block, one of them repeating its value.
    reverb.setWidth(8.0f);
    reverb.setHeight(4.0f);
    reverb.setDepth(6.0f);
    reverb.setAbsorption(0.3f);
    reverb.setHfDamping(0.5f);
    reverb.setScattering(0.5f);
    reverb.setRt60(0.3f);
    std::vector<float> recording;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (factory.generations.load() < 2 && std::chrono::steady_clock::now() < deadline)
    {
        processInto(reverb, recording);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int b = 0; b < 100; ++b)
    {
        processInto(reverb, recording);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(factory.generations.load(), 2);
}

TEST_F(LiveReverb, CrossfadesNewResponsesWithoutAClickAndFullAbsorptionIsSilent)
{
    ReverbTailProcessor reverb(48000.0f, block, factory);
    std::vector<float> recording;
    for (int b = 0; b < 200; ++b)
    {
        nextSineBlock();
        processInto(reverb, recording);
    }
    const std::size_t changeAt = recording.size();

    // A shorter tail first (one loud set of responses replacing another), then full absorption.
    reverb.setRt60(0.4f);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (factory.generations.load() < 2 && std::chrono::steady_clock::now() < deadline)
    {
        nextSineBlock();
        processInto(reverb, recording);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int b = 0; b < 200; ++b)
    {
        nextSineBlock();
        processInto(reverb, recording);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    reverb.setAbsorption(1.0f);
    bool silenced = false;
    const auto silenceDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!silenced && std::chrono::steady_clock::now() < silenceDeadline)
    {
        nextSineBlock();
        const dsp::BufferView out = reverb.process(sendView());
        silenced = silent(out);
        recording.insert(recording.end(), out.channels[0], out.channels[0] + block);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(silenced);
    // A hard switch steps by a large part of the amplitude; with the one-block fade every step stays
    // near what the sine response itself has (2 pi 200 / 48000 = 2.6 % of its amplitude), plus the
    // small onsets of the new responses starting on an empty input history.
    const float peak = largestMagnitude(recording);
    EXPECT_LT(largestStep(recording, changeAt, recording.size()), 0.1f * peak);
    for (int b = 0; b < 50; ++b)
    {
        nextSineBlock();
        EXPECT_TRUE(silent(reverb.process(sendView())));
    }
}

TEST_F(LiveReverb, KeepsTheRoomAcrossPrepare)
{
    ReverbTailProcessor sized(48000.0f, block, factory);
    sized.setWidth(12.0f);
    sized.setHeight(12.0f);
    sized.setDepth(12.0f);
    sized.setRt60(0.5f);
    sized.process(sendView());
    sized.prepare(48000.0f, block, factory);

    std::vector<float> recording;
    left[0] = right[0] = 1.0f;
    for (int b = 0; b < 60; ++b)
    {
        processInto(sized, recording);
        left[0] = right[0] = 0.0f;
    }
    double early = 0.0, total = 0.0;
    for (std::size_t i = 0; i < recording.size(); ++i)
    {
        total += recording[i] * recording[i];
        if (i < 2496 - 300) // the 12 m cube's tail begins at 2496 samples, less the equalizer's reach
            early += recording[i] * recording[i];
    }
    ASSERT_GT(total, 0.0);
    EXPECT_LT(early / total, 1e-9);

    ReverbTailProcessor absorbed(48000.0f, block, factory);
    absorbed.setAbsorption(1.0f);
    absorbed.prepare(48000.0f, block, factory);
    left[0] = right[0] = 1.0f;
    for (int b = 0; b < 20; ++b)
    {
        EXPECT_TRUE(silent(absorbed.process(sendView()))) << b;
        left[0] = right[0] = 0.0f;
    }
}

TEST_F(LiveReverb, ProcessAllocatesNothingWhileTheRoomKeepsChanging)
{
    ReverbTailProcessor reverb(48000.0f, block, factory);
    std::size_t allocations = 0;
    bool silenced = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int b = 0; (b < 600 || !silenced) && std::chrono::steady_clock::now() < deadline; ++b)
    {
        nextSineBlock();
        const AllocationCounter counter;
        if (b < 600 && b % 30 == 0)
        {
            reverb.setRt60(b % 60 == 0 ? 0.2f : 0.4f);
            reverb.setWidth(5.0f + static_cast<float>(b % 7));
            reverb.setHfDamping(0.1f * static_cast<float>(b % 9));
        }
        if (b == 600)
            reverb.setAbsorption(1.0f);
        const bool blockSilent = silent(reverb.process(sendView()));
        allocations += counter.count();
        silenced = b > 600 && blockSilent;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(silenced); // the last change did arrive, so the handover ran all along
    EXPECT_GT(factory.generations.load(), 5);
    EXPECT_EQ(allocations, 0u);
}

/** A resting reverb and one that never rests, built alike, fed the same send block by block. */
class RestingReverb : public LiveReverb
{
protected:
    RestingReverb()
    {
        for (auto* reverb : {&resting, &reference})
        {
            reverb->setRt60(rt60);
            reverb->prepare(48000.0f, block, fixedFactory); // responses for this RT60 at once
        }
        reference.setResting(false);
    }

    /** Sends a block: silence, or the sine from frame `from` of the block on. Keeps both outputs
        and whether the resting reverb rested, and counts the rests begun. */
    void step(bool sounding, std::size_t from = 0)
    {
        if (sounding)
            nextSineBlock();
        for (std::size_t i = 0; i < block; ++i)
            if (!sounding || i < from)
                left[i] = right[i] = 0.0f;
        const AllocationCounter counter;
        const dsp::BufferView a = resting.process(sendView());
        const dsp::BufferView b = reference.process(sendView());
        allocations += counter.count();
        for (std::size_t channel = 0; channel < 2; ++channel)
        {
            rested[channel].insert(rested[channel].end(), a.channels[channel], a.channels[channel] + block);
            expected[channel].insert(expected[channel].end(), b.channels[channel], b.channels[channel] + block);
        }
        restsBegun += resting.isResting() && !wasResting ? 1 : 0;
        wasResting = resting.isResting();
        EXPECT_FALSE(reference.isResting());
    }

    void steps(std::size_t count, bool sounding)
    {
        for (std::size_t b = 0; b < count; ++b)
            step(sounding);
    }

    /** Blocks after which a silence has surely outlasted the pre-delay and the responses: the
        longest tail partition (64 blocks) may keep the convolvers busy a few periods longer. */
    std::size_t restAfterBlocks(float seconds) const
    {
        return static_cast<std::size_t>(1.6f * seconds * 48000.0f) / block + 8 * 64 + 30;
    }

    const float rt60 = 0.3f;
    FixedResponseFactory fixedFactory;
    ReverbTailProcessor resting{48000.0f, block, fixedFactory};
    ReverbTailProcessor reference{48000.0f, block, fixedFactory};
    std::vector<float> rested[2], expected[2];
    std::size_t restsBegun = 0;
    bool wasResting = false;
    std::size_t allocations = 0;
};

TEST_F(RestingReverb, RestsOnLongSilencesAndWakesWithTheSameOutput)
{
    steps(40, true);
    steps(restAfterBlocks(rt60), false); // long enough to rest
    EXPECT_TRUE(resting.isResting());
    step(true, 100); // wakes part way into a block
    steps(30, true);
    steps(20, false); // shorter than the tail: the reverb rings on
    steps(10, true);
    steps(restAfterBlocks(rt60), false); // and rests again
    EXPECT_TRUE(resting.isResting());
    step(true, 255); // one sounding frame, the block's last
    steps(restAfterBlocks(rt60), false);

    // What resting skipped could not have been heard: the outputs are equal, not just close, so
    // each wake-up begins on its first frame, without a click.
    EXPECT_EQ(rested[0], expected[0]);
    EXPECT_EQ(rested[1], expected[1]);
    EXPECT_GT(largestMagnitude(expected[0]), 0.01f);
    EXPECT_EQ(restsBegun, 3u);
    EXPECT_TRUE(resting.isResting());
    EXPECT_EQ(allocations, 0u);
}

TEST_F(RestingReverb, ARoomChangeWhileRestingSoundsAsWithoutResting)
{
    steps(40, true);
    steps(restAfterBlocks(rt60), false);
    ASSERT_TRUE(resting.isResting());

    // Both reverbs ask for the longer tail in the same block and take it up in the same silent
    // block: a convolver that starts on another block of the stream rounds differently. The
    // regenerations wait until the asking block is over, and no block runs until both are ready.
    const float longer = 0.5f;
    resting.setRt60(longer);
    reference.setRt60(longer);
    fixedFactory.open = false;
    step(false);
    fixedFactory.open = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (fixedFactory.generations.load() < 6 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(fixedFactory.generations.load(), 6); // two builds, two prepares, two regenerations
    while (!(resting.hasResponseWaiting() && reference.hasResponseWaiting()) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // loading the convolvers
    ASSERT_TRUE(resting.hasResponseWaiting() && reference.hasResponseWaiting());
    steps(20, false);
    EXPECT_TRUE(resting.isResting());

    steps(30, true);
    steps(restAfterBlocks(longer), false);
    EXPECT_EQ(rested[0], expected[0]);
    EXPECT_EQ(rested[1], expected[1]);
    EXPECT_EQ(restsBegun, 2u);
    // The new, longer tail is what was heard: it still rings where the old one had ended.
    const std::size_t wake = rested[0].size() - restAfterBlocks(longer) * block - 30 * block;
    const std::size_t oldEnd = wake + 30 * block + static_cast<std::size_t>(1.6f * rt60 * 48000.0f) + 4800;
    EXPECT_GT(largestMagnitude(std::vector<float>(expected[0].begin() + static_cast<long>(oldEnd),
                                                  expected[0].begin() + static_cast<long>(oldEnd + 4800))),
              0.0f);
    EXPECT_EQ(allocations, 0u);
}

} // namespace
