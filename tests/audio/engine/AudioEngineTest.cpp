#include "audio/engine/AudioEngine.h"
#include "dsp/factory/Factory.h"
#include "fakes/ForwardingDspFactory.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

namespace
{
using qv::dsp::BufferView;
using qv::orvela::audio::AudioEngine;
using qv::orvela::audio::EngineCommand;
using qv::orvela::audio::EngineCommandCode;
using qv::orvela::core::AudioClip;
using qv::testing::AllocationCounter;

// The odd host block sizes a DAW may hand over, cycled.
const std::vector<std::size_t> oddBlocks{1, 37, 256, 441, 1024};

// A cleared host buffer of the given shape, like the one the plug-in hands to the engine.
struct HostBuffer
{
    std::vector<std::vector<float>> channels;

    HostBuffer(std::size_t channelCount, std::size_t frames) : channels(channelCount, std::vector<float>(frames, 0.0f))
    {
    }

    BufferView view()
    {
        BufferView v;
        for (std::size_t c = 0; c < channels.size(); ++c)
            v.channels[c] = channels[c].data();
        v.numChannels = channels.size();
        v.numFrames = channels.empty() ? 0 : channels[0].size();
        return v;
    }
};

std::vector<float> constant(std::size_t frames, float value)
{
    return std::vector<float>(frames, value);
}

std::vector<float> sine(std::size_t frames, double frequency, double amplitude = 0.5)
{
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / 48000.0));
    return samples;
}

float peakLevel(const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

// The sinusoid of angular frequency omega (radians per frame) that best fits samples[from, to),
// its delay in frames (taken nearest to zero) and the largest deviation of any sample from it.
struct ToneFit
{
    double amplitude = 0.0;
    double delayFrames = 0.0;
    double worstResidual = 0.0;
};

ToneFit fitTone(const std::vector<float>& samples, std::size_t from, std::size_t to, double omega)
{
    double ss = 0.0, sc = 0.0, cc = 0.0, xs = 0.0, xc = 0.0;
    for (std::size_t n = from; n < to; ++n)
    {
        const double s = std::sin(omega * static_cast<double>(n)), c = std::cos(omega * static_cast<double>(n));
        ss += s * s;
        sc += s * c;
        cc += c * c;
        xs += samples[n] * s;
        xc += samples[n] * c;
    }
    const double determinant = ss * cc - sc * sc;
    const double a = (xs * cc - xc * sc) / determinant; // weight of sin
    const double b = (xc * ss - xs * sc) / determinant; // weight of cos
    ToneFit fit;
    fit.amplitude = std::hypot(a, b);
    fit.delayFrames = -std::atan2(b, a) / omega; // a sin + b cos = A sin(omega (n - delay))
    for (std::size_t n = from; n < to; ++n)
    {
        const double model =
            a * std::sin(omega * static_cast<double>(n)) + b * std::cos(omega * static_cast<double>(n));
        fit.worstResidual = std::max(fit.worstResidual, std::fabs(samples[n] - model));
    }
    return fit;
}

// One engine, prepared for a host, with helpers that run host blocks and keep the stereo output.
class AudioEngineTest : public ::testing::Test
{
protected:
    qv::dsp::Factory factory;
    std::unique_ptr<AudioEngine> engine = std::make_unique<AudioEngine>(factory);
    std::vector<float> left, right;

    void prepare(double hostRate, std::size_t maxBlock = 1024) { engine->prepare(hostRate, maxBlock, factory); }

    // Runs one host block, appends its stereo output and returns where it started.
    std::size_t runBlock(std::size_t frames)
    {
        const std::size_t start = left.size();
        HostBuffer host(2, frames);
        BufferView view = host.view();
        engine->process(view);
        left.insert(left.end(), host.channels[0].begin(), host.channels[0].end());
        right.insert(right.end(), host.channels[1].begin(), host.channels[1].end());
        return start;
    }

    // Runs host blocks of the odd sizes, cycled, until at least totalFrames were produced.
    void runOddBlocks(std::size_t totalFrames)
    {
        for (std::size_t i = 0; left.size() < totalFrames; ++i)
            runBlock(oddBlocks[i % oddBlocks.size()]);
    }

    void post(EngineCommandCode code, float value = 0.0f)
    {
        ASSERT_TRUE(engine->getCommandQueue().post(EngineCommand::make(code, 0, value)));
    }

    void startPlayer(std::size_t index, const AudioClip& clip, std::size_t delayFrames = 0)
    {
        ASSERT_TRUE(engine->getPlayer(index).setBinauralClip(&clip));
        engine->getPlayer(index).startAt(delayFrames);
    }
};

TEST_F(AudioEngineTest, AtTheEngineRateEveryFrameReachesTheHostOnceAndInOrder)
{
    prepare(48000.0);
    std::vector<float> ramp(20000), negated(20000);
    for (std::size_t i = 0; i < ramp.size(); ++i)
    {
        ramp[i] = static_cast<float>(i + 1) * 1.0e-4f;
        negated[i] = -ramp[i];
    }
    const AudioClip clip({std::vector<float>(ramp), std::vector<float>(negated)}, 48000.0);
    startPlayer(0, clip);
    runOddBlocks(15000);

    ASSERT_EQ(engine->getLatencySamples(), 0u);
    for (std::size_t i = 0; i < 15000; ++i)
    {
        ASSERT_NEAR(left[i], ramp[i], 1.0e-4f * ramp[i]) << "frame " << i;
        ASSERT_NEAR(right[i], negated[i], 1.0e-4f * ramp[i]) << "frame " << i;
    }
}

TEST_F(AudioEngineTest, HostBlocksOfOneHundredFramesGetEveryFrameInOrder)
{
    prepare(48000.0, 100);
    std::vector<float> ramp(2000);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i + 1) * 1.0e-3f;
    const AudioClip clip({std::vector<float>(ramp)}, 48000.0);
    startPlayer(0, clip);
    for (int i = 0; i < 3; ++i)
        runBlock(100);

    // A one-channel clip reaches both sides; 300 frames come from two sub-blocks, in order.
    for (std::size_t i = 0; i < 300; ++i)
    {
        ASSERT_NEAR(left[i], ramp[i], 1.0e-4f * ramp[i]) << "frame " << i;
        ASSERT_EQ(left[i], right[i]) << "frame " << i;
    }
}

class AudioEngineAtHostRate : public AudioEngineTest, public ::testing::WithParamInterface<double>
{
};

TEST_P(AudioEngineAtHostRate, OddHostBlocksGiveOneContinuousToneDelayedByTheReportedLatency)
{
    const double hostRate = GetParam();
    prepare(hostRate);
    const double frequency = 997.0;
    const AudioClip clip({sine(96000, frequency), sine(96000, frequency, 0.25)}, 48000.0);
    startPlayer(0, clip);
    const std::size_t frames = static_cast<std::size_t>(hostRate * 1.5);
    runOddBlocks(frames);

    // Skip the filter's response to the tone's abrupt start. Fit one sinusoid to everything after
    // it: a lost, repeated or shifted frame anywhere leaves a residual far above the resampler's
    // own error, and the fitted delay must be the reported latency (within the part of a frame
    // that an integer latency cannot express).
    const std::size_t settle = engine->getLatencySamples() + static_cast<std::size_t>(hostRate / 100.0);
    const double omega = 2.0 * std::numbers::pi * frequency / hostRate;
    for (const auto& [output, amplitude] : {std::pair{&left, 0.5}, std::pair{&right, 0.25}})
    {
        const ToneFit fit = fitTone(*output, settle, frames, omega);
        EXPECT_NEAR(fit.amplitude, amplitude, amplitude * 1.0e-3) << "at " << hostRate << " Hz";
        EXPECT_LT(fit.worstResidual, 2.0e-3) << "at " << hostRate << " Hz";
        // A tone's phase gives its delay only up to whole periods.
        const double period = hostRate / frequency;
        const double offset = fit.delayFrames - static_cast<double>(engine->getLatencySamples());
        EXPECT_NEAR(offset - period * std::round(offset / period), 0.0, 0.5) << "at " << hostRate << " Hz";
    }
}

TEST_P(AudioEngineAtHostRate, AStartDueInsideAHostBlockSoundsOnItsFrame)
{
    const double hostRate = GetParam();
    prepare(hostRate);
    const AudioClip clip({constant(48000, 0.5f)}, 48000.0);
    runOddBlocks(3000); // leaves frames buffered ahead, so the due frame must be counted from the host block

    const std::size_t dueEngineFrames = 700;
    startPlayer(3, clip, dueEngineFrames);
    const std::size_t blockStart = runBlock(441);
    runOddBlocks(blockStart + 4000);

    std::size_t onset = 0;
    while (onset < left.size() && left[onset] < 0.25f)
        ++onset;
    const double expected = static_cast<double>(blockStart + engine->getLatencySamples()) +
                            static_cast<double>(dueEngineFrames) * hostRate / 48000.0;
    EXPECT_LE(std::fabs(static_cast<double>(onset) - expected), hostRate == 48000.0 ? 0.0 : 1.0)
        << "onset " << onset << " expected " << expected << " at " << hostRate << " Hz";
}

// Host blocks as hosts hand them over: fixed sizes from 1 to 4096 frames, sizes that change from
// call to call, and blocks longer than the largest one the host announced.
struct BlockPattern
{
    const char* name;
    std::vector<std::size_t> sizes;
    std::size_t preparedMaximum;
};

const std::vector<BlockPattern> blockPatterns{
    {"1", {1}, 1},
    {"64", {64}, 64},
    {"100", {100}, 100},
    {"256", {256}, 256},
    {"480", {480}, 480},
    {"1024", {1024}, 1024},
    {"4096", {4096}, 4096},
    {"varying", {1, 37, 441, 1024, 100, 4096, 17, 256, 999, 64}, 4096},
    {"longer than announced", {700, 1500, 64}, 256},
};

// The reverb's responses are new noise on every build; these are the same every time, so that
// two engines can be compared frame for frame, reverb included.
class FixedResponses final : public qv::dsp::IReverbTailIRGenerator
{
public:
    void setStartDensity(std::size_t) override {}
    void setEndDensity(std::size_t) override {}
    void setScattering(float) override {}
    void setRt60(const std::chrono::duration<float>&) override {}
    void setHfDamping(float) override {}
    std::vector<std::vector<float>> generate() override
    {
        std::vector<std::vector<float>> responses(2, std::vector<float>(9000));
        std::uint32_t state = 12345;
        for (auto& response : responses)
            for (std::size_t i = 0; i < response.size(); ++i)
            {
                state = state * 1664525u + 1013904223u;
                response[i] =
                    (static_cast<float>(state >> 8) / 8388608.0f - 1.0f) * std::exp(-static_cast<float>(i) / 2000.0f);
            }
        return responses;
    }
};

class FixedReverbFactory final : public qv::dsp::testing::ForwardingDspFactory
{
public:
    std::unique_ptr<qv::dsp::IReverbTailIRGenerator> createReverbTailIRGenerator(std::size_t, float,
                                                                                 qv::dsp::IHrtfDatabase*) override
    {
        return std::make_unique<FixedResponses>();
    }
};

// Two players with clips, EQ and a send into the reverb, started and stopped at host frames (as
// the note router times them), rendered in host blocks of the pattern: totalFrames of left and
// right output, one after the other.
std::vector<float> playTimedNotes(double hostRate, const BlockPattern& pattern, std::size_t totalFrames)
{
    FixedReverbFactory factory;
    AudioEngine engine(factory);
    engine.prepare(hostRate, pattern.preparedMaximum, factory);
    static const AudioClip tone({sine(24000, 440.0), sine(24000, 660.0, 0.3)}, 48000.0);
    static const AudioClip dry({sine(24000, 440.0)}, 48000.0);
    for (std::size_t index : {3u, 70u})
    {
        EXPECT_TRUE(engine.getPlayer(index).setBinauralClip(&tone));
        EXPECT_TRUE(engine.getPlayer(index).setDryClip(&dry));
        EXPECT_TRUE(engine.getPlayer(index).setSendLevel(0.5f));
        EXPECT_TRUE(engine.getPlayer(index).setLowGain(1.5f));
    }
    struct Event
    {
        std::size_t hostFrame;
        std::size_t player;
        bool start;
    };
    const std::vector<Event> events{{0, 3, true},      {777, 70, true},  {1000, 3, false}, {4001, 3, true},
                                    {4002, 70, false}, {9999, 70, true}, {12345, 3, false}};
    std::vector<float> left, right;
    for (std::size_t b = 0; left.size() < totalFrames; ++b)
    {
        const std::size_t frames = std::min(pattern.sizes[b % pattern.sizes.size()], totalFrames - left.size());
        const std::size_t blockStart = left.size();
        for (const Event& event : events)
        {
            if (event.hostFrame < blockStart || event.hostFrame >= blockStart + frames)
                continue;
            const std::size_t due = engine.getHostFrameConverter().toEngineFrames(event.hostFrame - blockStart);
            if (event.start)
                engine.getPlayer(event.player).startAt(due);
            else
                engine.getPlayer(event.player).stopAt(due);
        }
        HostBuffer host(2, frames);
        BufferView view = host.view();
        engine.process(view);
        left.insert(left.end(), host.channels[0].begin(), host.channels[0].end());
        right.insert(right.end(), host.channels[1].begin(), host.channels[1].end());
    }
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

TEST_P(AudioEngineAtHostRate, EveryPatternOfHostBlocksGivesTheSameOutputFrameForFrame)
{
    const double hostRate = GetParam();
    const auto frames = static_cast<std::size_t>(hostRate * 0.4);
    const BlockPattern steady{"512", {512}, 512};
    const std::vector<float> reference = playTimedNotes(hostRate, steady, frames);
    ASSERT_GT(peakLevel(reference), 0.1f);
    for (const BlockPattern& pattern : blockPatterns)
    {
        const std::vector<float> output = playTimedNotes(hostRate, pattern, frames);
        ASSERT_EQ(output.size(), reference.size());
        float worst = 0.0f;
        std::size_t worstFrame = 0;
        for (std::size_t i = 0; i < output.size(); ++i)
            if (std::fabs(output[i] - reference[i]) > worst)
            {
                worst = std::fabs(output[i] - reference[i]);
                worstFrame = i;
            }
        EXPECT_LE(worst, 1.0e-6f) << pattern.name << "-frame blocks at " << hostRate << " Hz differ most at "
                                  << worstFrame % frames << (worstFrame < frames ? " (left)" : " (right)");
    }
}

INSTANTIATE_TEST_SUITE_P(HostRates, AudioEngineAtHostRate, ::testing::Values(44100.0, 48000.0, 96000.0));

TEST_F(AudioEngineTest, MasterGainLandsOnTheFirstFrameOfTheNextHostBlock)
{
    prepare(48000.0, 1024);
    const AudioClip clip({constant(48000, 0.5f)}, 48000.0);
    startPlayer(0, clip);
    runBlock(300); // renders exactly the 300 frames the host asked for, nothing ahead
    post(EngineCommandCode::SetMasterGain, 0.5f);
    runBlock(441);

    // The gain command is taken with the next sub-block to render, which starts at frame 300.
    for (std::size_t i = 0; i < 300; ++i)
        ASSERT_FLOAT_EQ(left[i], 0.5f) << "frame " << i;
    for (std::size_t i = 300; i < left.size(); ++i)
        ASSERT_FLOAT_EQ(left[i], 0.25f) << "frame " << i;
}

TEST_F(AudioEngineTest, MuteSilencesEveryChannelAndTheMeterWhateverTheGain)
{
    prepare(44100.0);
    const AudioClip clip({constant(96000, 0.5f), constant(96000, 0.25f)}, 48000.0);
    startPlayer(0, clip);
    runOddBlocks(4000);

    HostBuffer host(4, 441);
    BufferView view = host.view();
    engine->process(view);
    // Left on channel 0, right on every further channel; the meter reports only the first two.
    EXPECT_NEAR(engine->getOutputLevel().getLevel(0), 0.5f, 1.0e-3f);
    EXPECT_NEAR(engine->getOutputLevel().getLevel(1), 0.25f, 1.0e-3f);
    EXPECT_EQ(engine->getOutputLevel().getLevel(2), 0.0f);
    EXPECT_NEAR(host.channels[3][200], 0.25f, 1.0e-3f);

    post(EngineCommandCode::SetMasterGain, 4.0f);
    post(EngineCommandCode::SetOutputMute, 1.0f);
    left.clear();
    right.clear();
    runOddBlocks(3000);
    EXPECT_EQ(peakLevel(std::vector<float>(left.begin() + 1024, left.end())), 0.0f);
    EXPECT_EQ(peakLevel(std::vector<float>(right.begin() + 1024, right.end())), 0.0f);
    EXPECT_EQ(engine->getOutputLevel().getLevel(0), 0.0f);
    EXPECT_EQ(engine->getOutputLevel().getLevel(1), 0.0f);

    post(EngineCommandCode::SetOutputMute, 0.0f);
    runOddBlocks(left.size() + 3000);
    EXPECT_NEAR(engine->getOutputLevel().getLevel(0), 2.0f, 1.0e-2f);
}

TEST_F(AudioEngineTest, AnEmptyHostBlockStillTakesCommandsCountsAndZeroesTheMeter)
{
    prepare(48000.0);
    const AudioClip clip({constant(48000, 0.5f)}, 48000.0);
    startPlayer(0, clip);
    runBlock(256);
    ASSERT_GT(engine->getOutputLevel().getLevel(0), 0.0f);

    post(EngineCommandCode::SetMasterGain, 0.5f);
    const std::uint64_t before = engine->getProcessCount();
    for (const auto& shape : {std::pair<std::size_t, std::size_t>{0, 256}, {2, 0}})
    {
        HostBuffer host(shape.first, shape.second);
        BufferView view = host.view();
        engine->process(view);
    }
    EXPECT_EQ(engine->getProcessCount(), before + 2);
    EXPECT_EQ(engine->getOutputLevel().getLevel(0), 0.0f);
    EngineCommand leftOver;
    EXPECT_FALSE(engine->getCommandQueue().pop(leftOver))
        << "the empty blocks must have moved the command into the scheduler";
    EXPECT_FALSE(engine->isProcessing());
}

TEST_F(AudioEngineTest, CommandsApplyInPostingOrderAndAFullRingRefusesTheNextOne)
{
    prepare(48000.0);
    const AudioClip clip({constant(48000, 0.5f)}, 48000.0);
    ASSERT_TRUE(engine->getPlayer(5).setBinauralClip(&clip));
    const std::size_t filled = engine->getCommandQueue().capacity - 1; // the clip swap holds one slot

    // Stop then Play for the same frame leaves the player playing; the gains apply in order.
    engine->getPlayer(5).stop();
    engine->getPlayer(5).play();
    for (std::size_t i = 2; i < filled; ++i)
        post(EngineCommandCode::SetMasterGain, static_cast<float>(i) / static_cast<float>(filled));
    EXPECT_FALSE(engine->getCommandQueue().post(EngineCommand::make(EngineCommandCode::SetMasterGain, 0, 9.0f)));
    EXPECT_TRUE(engine->hasPendingCommands());

    runBlock(256);
    EXPECT_TRUE(engine->getPlayer(5).isPlaying());
    const float lastGain = static_cast<float>(filled - 1) / static_cast<float>(filled);
    EXPECT_FLOAT_EQ(left[100], 0.5f * lastGain);
    EXPECT_FALSE(engine->hasPendingCommands());
    EXPECT_TRUE(engine->getCommandQueue().post(EngineCommand::make(EngineCommandCode::SetMasterGain, 0, 1.0f)));
}

// The on-screen keyboard presses a key with stop then play and releases it with stop, from the
// message thread, while a slider drag may have filled the ring: a release must still stop its key.
TEST_F(AudioEngineTest, KeysReleasedWhileTheRingIsFullStillStop)
{
    prepare(48000.0);
    const AudioClip clip({constant(4 * 48000, 0.001f)}, 48000.0);
    for (std::size_t key = 0; key < 128; ++key)
        ASSERT_TRUE(engine->getPlayer(key).setBinauralClip(&clip));
    runBlock(256);

    for (std::size_t key = 0; key < 128; ++key)
    {
        engine->getPlayer(key).stop();
        engine->getPlayer(key).play();
    }
    while (engine->getPlayer(129).setGain(0.5f))
    {
    }
    for (std::size_t key = 0; key < 128; ++key)
        engine->getPlayer(key).stop();

    const std::size_t start = runBlock(1024);
    EXPECT_GT(left[start], 0.1f) << "every key sounded";
    EXPECT_EQ(peakLevel(std::vector<float>(left.begin() + static_cast<long>(start + 240), left.end())), 0.0f);
    for (std::size_t key = 0; key < 128; ++key)
        EXPECT_FALSE(engine->getPlayer(key).isPlaying()) << "key " << key;
}

// A stop kept beside a full ring lands on the same frame as one that found room.
TEST_F(AudioEngineTest, AStopThatFindsTheRingFullStillFadesFromItsFrame)
{
    const AudioClip clip({constant(48000, 0.5f)}, 48000.0);
    std::vector<float> outputs[2];
    for (const bool fullRing : {false, true})
    {
        engine = std::make_unique<AudioEngine>(factory);
        left.clear();
        prepare(48000.0);
        startPlayer(1, clip, 100);
        if (fullRing)
        {
            while (engine->getPlayer(129).setGain(0.5f))
            {
            }
        }
        engine->getPlayer(1).stopAt(300);
        runBlock(1024);
        outputs[fullRing ? 1 : 0] = left;
    }
    EXPECT_NEAR(outputs[1][299], 0.5f, 1e-6f);
    EXPECT_NEAR(outputs[1][300], 0.5f * 239.0f / 240.0f, 1e-6f);
    EXPECT_EQ(outputs[1][540], 0.0f);
    EXPECT_EQ(outputs[0], outputs[1]);
}

// Unbinding a gesture clears its player's clips. A clear that finds the ring full is kept, so
// the player lets go of the clip (which comes back to be freed) and falls silent; a new clip
// waits until the clear is through, so it never lands before it.
TEST_F(AudioEngineTest, AClipClearThatFindsTheRingFullSilencesItsPlayerAndReleasesTheClip)
{
    prepare(48000.0);
    const AudioClip clip({constant(48000, 0.5f)}, 48000.0);
    const AudioClip next({constant(48000, 0.25f)}, 48000.0);
    startPlayer(6, clip);
    runBlock(256);
    while (engine->getPlayer(129).setGain(0.5f))
    {
    }
    EXPECT_TRUE(engine->getPlayer(6).setBinauralClip(nullptr));
    EXPECT_FALSE(engine->getPlayer(6).setBinauralClip(&next));
    EXPECT_TRUE(engine->hasPendingCommands());

    const std::size_t start = runBlock(256);
    EXPECT_EQ(peakLevel(std::vector<float>(left.begin() + static_cast<long>(start), left.end())), 0.0f);
    EXPECT_FALSE(engine->getPlayer(6).isPlaying());
    EXPECT_FALSE(engine->hasPendingCommands());
    const AudioClip* released = nullptr;
    ASSERT_TRUE(engine->popReleasedClip(released));
    EXPECT_EQ(released, &clip);
    EXPECT_TRUE(engine->getPlayer(6).setBinauralClip(&next));
}

TEST_F(AudioEngineTest, ACommandWaitingForItsFrameCountsAsPendingAndHoldsBackLaterOnes)
{
    prepare(48000.0);
    const AudioClip clip({constant(48000, 0.5f)}, 48000.0);
    startPlayer(1, clip, 2000);
    post(EngineCommandCode::SetMasterGain, 0.5f);
    runBlock(256);
    EXPECT_TRUE(engine->hasPendingCommands());
    EXPECT_FALSE(engine->getPlayer(1).isPlaying());
    runOddBlocks(2500);
    EXPECT_FALSE(engine->hasPendingCommands());
    // The gain was posted after the start, so it applies from the start's sub-block (frame 1792).
    EXPECT_FLOAT_EQ(left[1999], 0.0f);
    EXPECT_FLOAT_EQ(left[2000], 0.25f);
}

TEST_F(AudioEngineTest, ClipsReplacedInAPlayerComeBackThroughTheReleasedRing)
{
    prepare(48000.0);
    const AudioClip first({constant(480, 0.5f)}, 48000.0);
    const AudioClip second({constant(480, 0.5f)}, 48000.0);
    ASSERT_TRUE(engine->getPlayer(7).setBinauralClip(&first));
    ASSERT_TRUE(engine->getPlayer(7).setBinauralClip(&second));
    runBlock(64);

    const AudioClip* released = nullptr;
    ASSERT_TRUE(engine->popReleasedClip(released));
    EXPECT_EQ(released, &first);
    EXPECT_FALSE(engine->popReleasedClip(released));
}

TEST_F(AudioEngineTest, TheSendFeedsTheReverbWhoseTailOutlastsTheDrySound)
{
    prepare(48000.0);
    const AudioClip silent({constant(4800, 0.0f)}, 48000.0);
    const AudioClip burst({sine(4800, 500.0)}, 48000.0);
    ASSERT_TRUE(engine->getPlayer(2).setDryClip(&burst));
    ASSERT_TRUE(engine->getPlayer(2).setSendLevel(0.5f));
    startPlayer(2, silent);
    runOddBlocks(24000);
    // Nothing reaches the mix directly; everything heard is the reverb's answer to the send.
    EXPECT_GT(peakLevel(std::vector<float>(left.begin() + 4800, left.end())), 1.0e-4f);
    EXPECT_GT(peakLevel(right), 1.0e-4f);

    // With no send the reverb stays silent.
    ASSERT_TRUE(engine->getPlayer(2).setSendLevel(0.0f));
    engine->getPlayer(2).startAt(0);
    runOddBlocks(left.size() + 48000 * 12); // wait out the longest tail
    const std::size_t quietStart = left.size();
    runOddBlocks(quietStart + 24000);
    EXPECT_EQ(peakLevel(std::vector<float>(left.begin() + static_cast<long>(quietStart), left.end())), 0.0f);
}

TEST_F(AudioEngineTest, WaitingPlayersAreSkippedYetPublishWhatTheirCommandsChange)
{
    prepare(48000.0);
    const AudioClip clip({sine(9600, 440.0), sine(9600, 660.0)}, 48000.0);
    auto& player = engine->getPlayer(3);
    EXPECT_EQ(engine->getAwakePlayerCount(), 0u);
    startPlayer(3, clip);
    runBlock(2400);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.getPlayhead(), 0.25f, 1e-3f);
    EXPECT_EQ(engine->getAwakePlayerCount(), 1u);

    player.togglePlay(); // pause: the player waits, its playhead where it stopped
    runBlock(256);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_NEAR(player.getPlayhead(), 0.25f, 1e-3f);
    EXPECT_EQ(engine->getAwakePlayerCount(), 0u);
    runBlock(1024);
    EXPECT_EQ(peakLevel(std::vector<float>(left.end() - 1024, left.end())), 0.0f);

    player.stop(); // a stop while waiting rewinds, and the rewind is published
    runBlock(64);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.getPlayhead(), 0.0f);
    EXPECT_EQ(engine->getAwakePlayerCount(), 0u);

    // A timed start reaches a waiting player on its frame, and the clip plays out whole (through
    // the flat equalizer, which rounds, and still rings faintly from the paused note).
    player.startAt(100);
    const std::size_t start = runBlock(256);
    EXPECT_NEAR(left[start + 99], 0.0f, 1e-5f);
    EXPECT_GT(std::abs(left[start + 101]), 0.02f);
    runBlock(9600);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.getPlayhead(), 0.0f);
    EXPECT_EQ(engine->getAwakePlayerCount(), 0u);
    for (std::size_t i = 0; i < 9600; ++i)
        ASSERT_NEAR(left[start + 100 + i], clip.getChannel(0)[i], 1e-5f) << i;
    EXPECT_LT(peakLevel(std::vector<float>(left.begin() + static_cast<long>(start + 9700), left.end())), 1e-5f);
}

TEST_F(AudioEngineTest, TheReverbRestsOnceTheSendHasBeenSilentLongerThanItsTailAndWakesForTheNextNote)
{
    prepare(48000.0);
    const AudioClip silent({constant(4800, 0.0f)}, 48000.0);
    const AudioClip burst({sine(4800, 500.0)}, 48000.0);
    ASSERT_TRUE(engine->getPlayer(2).setDryClip(&burst));
    ASSERT_TRUE(engine->getPlayer(2).setSendLevel(0.5f));
    for (int note = 0; note < 2; ++note)
    {
        SCOPED_TRACE(note);
        startPlayer(2, silent);
        const std::size_t noteStart = left.size();
        runOddBlocks(noteStart + 24000);
        EXPECT_FALSE(engine->isReverbResting());
        EXPECT_GT(peakLevel(std::vector<float>(left.begin() + static_cast<long>(noteStart), left.end())), 1.0e-4f);
        // The default 1.5 s decay leaves a 2.4 s response; its largest partitions may keep the
        // convolution going a few seconds more.
        runOddBlocks(noteStart + 48000 * 8);
        EXPECT_TRUE(engine->isReverbResting());
    }
}

TEST_F(AudioEngineTest, ProcessAllocatesNothingWhilePlayersStartAndStopAndTheReverbChanges)
{
    prepare(44100.0);
    const AudioClip clip({sine(24000, 440.0), sine(24000, 660.0)}, 48000.0);
    const AudioClip dry({sine(24000, 440.0)}, 48000.0);
    for (std::size_t i = 0; i < 16; ++i)
    {
        ASSERT_TRUE(engine->getPlayer(i * 8).setBinauralClip(&clip));
        ASSERT_TRUE(engine->getPlayer(i * 8).setDryClip(&dry));
        ASSERT_TRUE(engine->getPlayer(i * 8).setSendLevel(0.5f));
        ASSERT_TRUE(engine->getPlayer(i * 8).setLowGain(2.0f));
    }
    runOddBlocks(20000); // warm-up: first touches of every buffer

    HostBuffer host(2, 1024);
    const AllocationCounter counter;
    for (std::size_t block = 0; block < 600; ++block)
    {
        const std::size_t player = (block % 16) * 8;
        if (block % 3 == 0)
            engine->getPlayer(player).startAt(block % 300);
        if (block % 5 == 0)
            engine->getPlayer((player + 64) % 128).stopAt(block % 200);
        if (block % 40 == 0)
        {
            (void)engine->getCommandQueue().post(
                EngineCommand::make(EngineCommandCode::SetRt60, 0, block % 80 == 0 ? 1.5f : 4.0f));
            (void)engine->getCommandQueue().post(
                EngineCommand::make(EngineCommandCode::SetRoomWidth, 0, 6.0f + static_cast<float>(block % 7)));
        }
        for (auto& channel : host.channels)
            std::fill(channel.begin(), channel.end(), 0.0f);
        BufferView view = host.view();
        view.numFrames = oddBlocks[block % oddBlocks.size()];
        engine->process(view);
    }
    EXPECT_EQ(counter.count(), 0u);
}

// A NaN in a clip (a damaged float file) or an infinite master gain (a gain no knob allows)
// must never reach the host: each host block holding one goes out as silence, and is counted.
TEST_F(AudioEngineTest, ABlockHoldingANonFiniteSampleGoesOutAsSilenceAndIsCounted)
{
    prepare(44100.0);
    std::vector<float> damaged = constant(48000, 0.25f);
    damaged[1000] = std::numeric_limits<float>::quiet_NaN();
    const AudioClip clip({damaged}, 48000.0);
    startPlayer(0, clip);
    runOddBlocks(20000);
    for (std::size_t i = 0; i < left.size(); ++i)
        ASSERT_TRUE(std::isfinite(left[i]) && std::isfinite(right[i])) << "frame " << i;
    const std::uint64_t silencedByTheClip = engine->getSilencedNonFiniteBlockCount();
    EXPECT_GT(silencedByTheClip, 0u);
    // Before the NaN the clip sounds as it is.
    EXPECT_NEAR(peakLevel(std::vector<float>(left.begin() + 100, left.begin() + 800)), 0.25f, 1.0e-3f);

    post(EngineCommandCode::SetMasterGain, std::numeric_limits<float>::infinity());
    left.clear();
    right.clear();
    runOddBlocks(6000);
    EXPECT_EQ(peakLevel(std::vector<float>(left.begin() + 1024, left.end())), 0.0f);
    for (std::size_t i = 0; i < left.size(); ++i)
        ASSERT_TRUE(std::isfinite(left[i]) && std::isfinite(right[i])) << "frame " << i;
    EXPECT_GT(engine->getSilencedNonFiniteBlockCount(), silencedByTheClip + 5);
    EXPECT_EQ(engine->getOutputLevel().getLevel(0), 0.0f);
}

TEST_F(AudioEngineTest, SilencingNonFiniteBlocksAllocatesNothing)
{
    prepare(96000.0);
    std::vector<float> damaged = sine(48000, 440.0);
    for (std::size_t i = 0; i < damaged.size(); i += 3000)
        damaged[i] =
            (i / 3000) % 2 == 0 ? std::numeric_limits<float>::infinity() : std::numeric_limits<float>::quiet_NaN();
    const AudioClip clip({damaged}, 48000.0);
    startPlayer(3, clip);
    runOddBlocks(2000); // warm-up

    HostBuffer host(2, 1024);
    const AllocationCounter counter;
    for (std::size_t block = 0; block < 200; ++block)
    {
        BufferView view = host.view();
        view.numFrames = oddBlocks[block % oddBlocks.size()];
        engine->process(view);
    }
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_GT(engine->getSilencedNonFiniteBlockCount(), 0u);
}

TEST(NonFiniteOutputGuard, FindsANaNOrAnInfinityAnywhereAndNothingElse)
{
    using qv::orvela::audio::holdsNonFiniteSample;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float finite[] = {0.0f,
                            -0.0f,
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            1.0e30f};
    for (const std::size_t length : {1u, 7u, 8u, 31u, 256u, 1023u})
    {
        std::vector<float> samples(length, 0.5f);
        for (std::size_t i = 0; i < length; ++i)
            samples[i] = finite[i % std::size(finite)];
        EXPECT_FALSE(holdsNonFiniteSample(samples.data(), length)) << length;
        for (const std::size_t at : {std::size_t{0}, length / 2, length - 1})
            for (const float bad : {nan, inf, -inf, -nan})
            {
                std::vector<float> damaged = samples;
                damaged[at] = bad;
                EXPECT_TRUE(holdsNonFiniteSample(damaged.data(), length)) << bad << " at " << at << " of " << length;
            }
    }
    EXPECT_FALSE(holdsNonFiniteSample(nullptr, 0));
}

TEST(OutputLevelMeter, HoldsEachChannelsLargestMagnitudeAndLeavesOutNaN)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case
    {
        std::vector<float> samples;
        float peak;
    };
    const std::vector<Case> cases = {
        {{0.25f, -0.75f, 0.5f}, 0.75f},
        {{-0.0f, 0.0f}, 0.0f},
        {{tiny, -2.0f * tiny}, 2.0f * tiny},
        {{0.1f, -inf, 0.2f}, inf},
        {{0.3f, nan, -0.4f}, 0.4f},
        {{-nan}, 0.0f},
        {{}, 0.0f},
    };
    for (const Case& c : cases)
    {
        // The cases' samples in channel 0 at an odd length, and their negation in channel 1.
        std::vector<float> first(37, 0.0f), second(37, 0.0f);
        std::copy(c.samples.begin(), c.samples.end(), first.begin() + 3);
        for (std::size_t i = 0; i < first.size(); ++i)
            second[i] = -first[i];
        qv::orvela::audio::OutputLevelMeter meter(2);
        BufferView view;
        view.channels[0] = first.data();
        view.channels[1] = second.data();
        view.numChannels = 2;
        view.numFrames = first.size();
        meter.measure(view);
        EXPECT_EQ(meter.getLevel(0), c.peak) << ::testing::PrintToString(c.samples);
        EXPECT_EQ(meter.getLevel(1), c.peak) << ::testing::PrintToString(c.samples);
    }
}

} // namespace
