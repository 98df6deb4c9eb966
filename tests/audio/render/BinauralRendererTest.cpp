#include "audio/render/BinauralRenderer.h"
#include "core/rendering/TrajectoryRenderPositions.h"
#include "core/trajectory/TrajectoryGeometry.h"
#include "dsp/factory/Factory.h"
#include "tests/dsp/SignalFixtures.h"
#include "tests/support/LargestRoom.h"
#include "tests/support/MovingSourceSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
using qv::orvela::audio::BinauralRenderer;
using qv::orvela::core::AudioClip;
using qv::orvela::core::IRenderObserver;
using qv::orvela::core::RenderOptions;
using qv::orvela::core::RenderPosition;
using qv::testing::above3kHz;
using qv::testing::blockLevelDb;
using qv::testing::fadedSine;
using qv::testing::placedAt;
using qv::testing::trebleMultitone;

constexpr std::size_t kRendererBlock = 256;

// One renderer for the whole program: building its HRTF database is the costly part.
BinauralRenderer& renderer()
{
    static BinauralRenderer instance(qv::dsp::getDspFactory(), 2);
    return instance;
}

struct RecordingObserver final : IRenderObserver
{
    std::vector<std::pair<std::size_t, std::size_t>> calls;
    std::size_t stopAfter = 0; // 0: never stop

    bool onProgress(std::size_t done, std::size_t total) override
    {
        calls.emplace_back(done, total);
        return stopAfter == 0 || calls.size() < stopAfter;
    }
};

AudioClip click(std::size_t frames = kRendererBlock)
{
    std::vector<std::vector<float>> channels(1, std::vector<float>(frames, 0.0f));
    channels[0][0] = 1.0f;
    return AudioClip(std::move(channels), 48000.0);
}

RenderOptions directOnly()
{
    RenderOptions options;
    options.direct = true;
    options.firstOrder = options.secondOrder = options.thirdOrder = options.fourthOrder = false;
    return options;
}

RenderOptions everything()
{
    RenderOptions options;
    options.direct = options.firstOrder = options.secondOrder = options.thirdOrder = options.fourthOrder = true;
    return options;
}

std::optional<AudioClip> renderStatic(const AudioClip& dry, RenderPosition position, std::size_t blocks,
                                      const RenderOptions& options)
{
    RecordingObserver observer;
    return renderer().render(dry, std::vector<RenderPosition>(blocks, position), 6.0f, 3.0f, 5.0f, 0.3f, options,
                             observer);
}

// First frame whose magnitude reaches a tenth of the loudest frame of either channel.
std::size_t onset(const std::vector<float>& channel, float threshold)
{
    for (std::size_t i = 0; i < channel.size(); ++i)
        if (std::abs(channel[i]) >= threshold)
            return i;
    return channel.size();
}

double channelEnergy(const std::vector<float>& channel)
{
    double sum = 0.0;
    for (float sample : channel)
        sum += static_cast<double>(sample) * sample;
    return sum;
}

float clipPeak(const AudioClip& clip)
{
    float peak = 0.0f;
    for (std::size_t c = 0; c < clip.getNumChannels(); ++c)
        for (float sample : clip.getChannel(c))
            peak = std::max(peak, std::abs(sample));
    return peak;
}

TEST(BinauralRenderer, RendersOneBlockPerPositionTailIncluded)
{
    struct Case
    {
        std::size_t dryFrames;
        std::size_t positions;
    };
    for (const Case c : {Case{1, 69}, Case{1000, 72}, Case{256, 1}, Case{600, 2}})
    {
        RecordingObserver observer;
        const auto result = renderer().render(click(c.dryFrames), std::vector<RenderPosition>(c.positions, {0, 0, 2}),
                                              6.0f, 3.0f, 5.0f, 0.3f, everything(), observer);
        ASSERT_TRUE(result.has_value()) << c.dryFrames << " frames";
        EXPECT_EQ(result->getNumChannels(), 2u);
        EXPECT_EQ(result->getNumFrames(), c.positions * kRendererBlock) << c.dryFrames << " frames";
        EXPECT_EQ(result->getSampleRate(), 48000.0);
        // Progress once per block, in order, with the block count as total.
        ASSERT_EQ(observer.calls.size(), c.positions);
        for (std::size_t i = 0; i < observer.calls.size(); ++i)
            EXPECT_EQ(observer.calls[i], std::make_pair(i + 1, c.positions));
    }
}

TEST(BinauralRenderer, EmptyClipOrPathGivesNothingAndNoProgress)
{
    RecordingObserver observer;
    const AudioClip empty(std::vector<std::vector<float>>(1), 48000.0);
    EXPECT_FALSE(renderer().render(empty, {{0, 0, 1}}, 6, 3, 5, 0.3f, everything(), observer).has_value());
    EXPECT_FALSE(renderer().render(click(), {}, 6, 3, 5, 0.3f, everything(), observer).has_value());
    EXPECT_TRUE(observer.calls.empty());
}

TEST(BinauralRenderer, StopRequestEndsTheRenderAfterThatBlock)
{
    for (std::size_t stopAfter : {1u, 5u})
    {
        RecordingObserver observer;
        observer.stopAfter = stopAfter;
        const auto result = renderer().render(click(4 * kRendererBlock), std::vector<RenderPosition>(72, {90, 0, 2}), 6,
                                              3, 5, 0.3f, everything(), observer);
        EXPECT_FALSE(result.has_value());
        EXPECT_EQ(observer.calls.size(), stopAfter);
    }
}

TEST(BinauralRenderer, NothingSwitchedOnRendersFullLengthSilence)
{
    RenderOptions options = directOnly();
    options.direct = false;
    const auto result = renderStatic(click(), {45, 10, 2}, 10, options);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->getNumFrames(), 10 * kRendererBlock);
    EXPECT_EQ(clipPeak(*result), 0.0f);
}

TEST(BinauralRenderer, StereoClipIsMixedToMono)
{
    // Opposite channels cancel in the mix; equal ones render as the mono sound.
    std::vector<float> signal(kRendererBlock, 0.0f);
    signal[0] = 1.0f;
    std::vector<float> inverted = signal;
    inverted[0] = -1.0f;
    const auto cancelled = renderStatic(AudioClip({signal, inverted}, 48000.0), {30, 0, 2}, 4, everything());
    ASSERT_TRUE(cancelled.has_value());
    EXPECT_EQ(clipPeak(*cancelled), 0.0f);

    const auto doubled = renderStatic(AudioClip({signal, signal}, 48000.0), {30, 0, 2}, 4, everything());
    const auto mono = renderStatic(click(), {30, 0, 2}, 4, everything());
    ASSERT_TRUE(doubled.has_value() && mono.has_value());
    for (std::size_t c = 0; c < 2; ++c)
        for (std::size_t i = 0; i < mono->getNumFrames(); ++i)
            ASSERT_NEAR(doubled->getChannel(c)[i], mono->getChannel(c)[i], 1e-6f) << "channel " << c << ", frame " << i;
}

TEST(BinauralRenderer, SideSourceReachesTheNearEarFirstAndLouder)
{
    struct Case
    {
        float azimuth;
        bool leftNear;
        RenderOptions options;
    };
    const std::vector<Case> cases = {{270.0f, true, directOnly()},
                                     {90.0f, false, directOnly()},
                                     {270.0f, true, everything()},
                                     {300.0f, true, everything()},
                                     {60.0f, false, everything()}};
    for (const Case& c : cases)
    {
        const auto result = renderStatic(click(), {c.azimuth, 0.0f, 2.0f}, 20, c.options);
        ASSERT_TRUE(result.has_value());
        const std::vector<float>& near = result->getChannel(c.leftNear ? 0 : 1);
        const std::vector<float>& far = result->getChannel(c.leftNear ? 1 : 0);
        const float threshold = 0.1f * clipPeak(*result);
        EXPECT_LT(onset(near, threshold), onset(far, threshold)) << "azimuth " << c.azimuth;
        EXPECT_GT(channelEnergy(near), 2.0 * channelEnergy(far)) << "azimuth " << c.azimuth;
    }
}

TEST(BinauralRenderer, DirectSoundIsDelayedByItsTravelTime)
{
    // 3.43 m more distance is 480 samples more delay at 343 m/s.
    const auto near = renderStatic(click(), {0.0f, 0.0f, 1.0f}, 12, directOnly());
    const auto far = renderStatic(click(), {0.0f, 0.0f, 4.43f}, 12, directOnly());
    ASSERT_TRUE(near.has_value() && far.has_value());
    const std::vector<float>& a = near->getChannel(0);
    const std::vector<float>& b = far->getChannel(0);
    // The lag of the cross-correlation's maximum; the distance's different air absorption
    // reshapes the response a little but does not move it.
    std::size_t bestLag = 0;
    double best = -1.0;
    for (std::size_t lag = 0; lag < 1000; ++lag)
    {
        double sum = 0.0;
        for (std::size_t i = 0; i + lag < b.size(); ++i)
            sum += static_cast<double>(a[i]) * b[i + lag];
        if (sum > best)
        {
            best = sum;
            bestLag = lag;
        }
    }
    EXPECT_EQ(bestLag, 480u);
}

TEST(BinauralRenderer, DopplerAmountLimitsHowFastTheDelayFollowsTheDistance)
{
    // The source jumps from 1 m to 30 m at block 20; a click at block 40 then arrives after the
    // full 30 m travel time (4198 samples) when the delay may follow at once (100 %), but only
    // about 30 samples later than at 1 m when it creeps at 2 m/s (0 %).
    std::vector<RenderPosition> positions(20, {0.0f, 0.0f, 1.0f});
    positions.resize(80, {0.0f, 0.0f, 30.0f});
    std::vector<std::vector<float>> channels(1, std::vector<float>(60 * kRendererBlock, 0.0f));
    channels[0][40 * kRendererBlock] = 1.0f;
    const AudioClip dry(std::move(channels), 48000.0);
    struct Case
    {
        float doppler;
        double expectedDelay;
    };
    for (const Case c :
         {Case{100.0f, 30.0 / 343.0 * 48000.0}, Case{0.0f, 1.0 / 343.0 * 48000.0 + 20 * 2.0 / 343.0 * 256}})
    {
        RenderOptions options = directOnly();
        options.doppler = c.doppler;
        RecordingObserver observer;
        const auto result = renderer().render(dry, positions, 6.0f, 3.0f, 5.0f, 0.3f, options, observer);
        ASSERT_TRUE(result.has_value());
        const std::vector<float>& left = result->getChannel(0);
        const auto loudest = std::max_element(left.begin() + 40 * kRendererBlock, left.end(),
                                              [](float a, float b) { return std::abs(a) < std::abs(b); });
        const double delay = static_cast<double>(loudest - left.begin()) - 40.0 * kRendererBlock;
        EXPECT_NEAR(delay, c.expectedDelay, 40.0) << "doppler " << c.doppler;
    }
}

// The direct sound and the reflections are rendered apart (the direct sound of a reflection batch
// runs on a pool worker beside the images), so together they must give exactly their sum, for a
// path that ends inside a batch, for any pool, and when no image sounds at all.
TEST(BinauralRenderer, DirectAndReflectionsTogetherGiveTheirSum)
{
    struct Case
    {
        std::size_t workers;
        float absorption; // 1: every wall swallows everything, so no image sounds
    };
    std::vector<float> dryRamp(37 * kRendererBlock);
    for (std::size_t i = 0; i < dryRamp.size(); ++i)
        dryRamp[i] = std::sin(0.05f * static_cast<float>(i)) * (i % 997 == 0 ? 4.0f : 0.3f);
    const AudioClip dry({dryRamp}, 48000.0);
    std::vector<RenderPosition> path;
    for (std::size_t b = 0; b < 37; ++b) // two batches and a part
        path.push_back({10.0f * static_cast<float>(b), 5.0f, 1.0f + 0.05f * static_cast<float>(b)});

    for (const Case c : {Case{1, 0.3f}, Case{3, 0.3f}, Case{3, 1.0f}})
    {
        BinauralRenderer own(qv::dsp::getDspFactory(), c.workers);
        RecordingObserver observer;
        RenderOptions reflectionsOnly = everything();
        reflectionsOnly.direct = false;
        RenderOptions both = everything();
        both.doppler = reflectionsOnly.doppler = 50.0f;
        RenderOptions directAlone = directOnly();
        directAlone.doppler = 50.0f;
        const auto direct = own.render(dry, path, 6.0f, 3.0f, 5.0f, c.absorption, directAlone, observer);
        const auto reflected = own.render(dry, path, 6.0f, 3.0f, 5.0f, c.absorption, reflectionsOnly, observer);
        const auto together = own.render(dry, path, 6.0f, 3.0f, 5.0f, c.absorption, both, observer);
        ASSERT_TRUE(direct && reflected && together);
        ASSERT_EQ(together->getNumFrames(), 37 * kRendererBlock);
        const float tolerance = 1e-5f * std::max(clipPeak(*together), 1.0f);
        for (std::size_t ch = 0; ch < 2; ++ch)
        {
            for (std::size_t i = 0; i < together->getNumFrames(); ++i)
            {
                ASSERT_NEAR(together->getChannel(ch)[i], direct->getChannel(ch)[i] + reflected->getChannel(ch)[i],
                            tolerance)
                    << "workers " << c.workers << " absorption " << c.absorption << " channel " << ch << " frame " << i;
            }
        }
        EXPECT_GT(channelEnergy(direct->getChannel(0)), 0.0);
        if (c.absorption >= 1.0f)
        {
            EXPECT_EQ(channelEnergy(reflected->getChannel(0)), 0.0);
        }
    }
}

// The farthest image the largest room gives, that of a source as far out to the right as a
// path's handles reach (1.5 room sides from the centre) behind four walls to the right, lies
// 165 m away: it arrives its travel time later than the same source heard directly 100 m away,
// each ear within two samples, so the ears stay as far apart as there (a line that held only
// 120 m would bring it in about 40 ms early, both ears at once).
TEST(BinauralRenderer, FarthestImageOfTheLargestRoomArrivesOnTimeWithItsInterauralDifference)
{
    const qv::orvela::core::RoomData room = qv::orvela::test::makeLargestRoom();
    const float side = room.width.value();
    ASSERT_TRUE(room.depth == side && room.height == side);
    const float absorption = room.absorption.value();
    const float sourceMetres = 1.5f * side;
    const float imageMetres = 4.0f * side + sourceMetres;
    const auto samplesFor = [](float metres) { return metres / 343.0f * 48000.0f; };
    const std::size_t blocks = static_cast<std::size_t>(samplesFor(imageMetres)) / kRendererBlock + 3;
    RenderOptions fourthOrder = directOnly();
    fourthOrder.direct = false;
    fourthOrder.fourthOrder = true;
    RecordingObserver observer;
    const auto reflected = renderer().render(click(), std::vector<RenderPosition>(blocks, {90.0f, 0.0f, sourceMetres}),
                                             side, side, side, absorption, fourthOrder, observer);
    const auto direct = renderer().render(click(), std::vector<RenderPosition>(blocks, {90.0f, 0.0f, 100.0f}), side,
                                          side, side, absorption, directOnly(), observer);
    ASSERT_TRUE(reflected && direct);

    // Every other fourth-order image lies nearer than 139 m (the farthest of them three walls
    // to the left and one ahead, behind, above or below): the farthest is alone from 150 m on.
    const auto from = static_cast<std::size_t>(samplesFor(150.0f));
    long lag[2];
    for (std::size_t ear = 0; ear < 2; ++ear)
    {
        const std::vector<float>& all = reflected->getChannel(ear);
        const std::vector<float> alone(all.begin() + static_cast<long>(from), all.end());
        lag[ear] = qv::dsp::testing::bestLag(alone, direct->getChannel(ear)) + static_cast<long>(from);
        EXPECT_NEAR(static_cast<double>(lag[ear]), samplesFor(imageMetres) - samplesFor(100.0f), 2.0)
            << (ear == 0 ? "left" : "right") << " ear";
    }
    EXPECT_LE(std::abs(lag[0] - lag[1]), 2);
}

// Half a second of noise, then silence, in the largest room with every reflection order, from a
// source left in the room's corner or at the farthest point a path reaches: the tail the
// positions carry lets the farthest echo arrive and ring out, so the render's last block is
// silent (more than 120 dB below the render's peak) instead of cutting an echo off.
TEST(BinauralRenderer, ARenderInTheLargestRoomEndsInSilenceWhereverThePathLeavesTheSource)
{
    struct Case
    {
        const char* where;
        float pathFraction; // where the motion curve holds the source for the whole sound
    };
    const float side = qv::orvela::core::kRoomSizeMetres.highest;
    // Both ends at the room's top corner, both handles as far out as they go across the floor:
    // half-way the path bulges out to 2.5 half-sides (37.5 m) across the width and the depth, at
    // the ceiling (15 m up), 55 m from the listener, the farthest point a path reaches.
    const qv::orvela::core::Vec3 corner{1.0f, 1.0f, 1.0f};
    const float handle = qv::orvela::core::kPathHandle.highest;
    const qv::orvela::core::Vec3 out{handle, 1.0f, handle};
    const auto path =
        qv::orvela::core::buildTrajectoryPath({{corner, corner, out, true, true}, {corner, out, corner, true, true}});

    std::mt19937 generator(7);
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
    std::vector<float> dry(24000);
    for (float& sample : dry)
        sample = noise(generator);

    for (const Case c : {Case{"corner", 0.0f}, Case{"farthest point", 0.5f}})
    {
        SCOPED_TRACE(c.where);
        const std::vector<qv::orvela::core::MotionNode> held = {{0.0f, c.pathFraction}, {1.0f, c.pathFraction}};
        const auto positions = qv::orvela::core::computeRenderPositions(path, held, side, side, side, dry.size());
        RecordingObserver observer;
        const auto result =
            renderer().render(AudioClip({dry}, 48000.0), positions, side, side, side, 0.3f, everything(), observer);
        ASSERT_TRUE(result.has_value());
        const float peak = clipPeak(*result);
        ASSERT_GT(peak, 0.0f);
        float lastBlockPeak = 0.0f;
        for (std::size_t ch = 0; ch < 2; ++ch)
            for (std::size_t i = result->getNumFrames() - kRendererBlock; i < result->getNumFrames(); ++i)
                lastBlockPeak = std::max(lastBlockPeak, std::abs(result->getChannel(ch)[i]));
        EXPECT_LT(lastBlockPeak, peak * 1e-6f)
            << "the last block peaks " << 20.0 * std::log10(std::max(lastBlockPeak / peak, 1e-30f))
            << " dB re the render's peak, with " << positions.size() << " blocks";
    }
}

// A render that comes out with a NaN or an infinity would be stored as the gesture's render and
// played on every note: it is refused instead.
TEST(BinauralRenderer, ARenderWithANonFiniteSampleIsRefused)
{
    std::vector<std::vector<float>> channels(1, std::vector<float>(600, 0.1f));
    channels[0][300] = std::numeric_limits<float>::quiet_NaN();
    const AudioClip damaged(std::move(channels), 48000.0);
    EXPECT_FALSE(renderStatic(damaged, {0, 0, 2}, 4, directOnly()).has_value());
    EXPECT_FALSE(renderStatic(damaged, {0, 0, 2}, 4, everything()).has_value());
    EXPECT_TRUE(renderStatic(click(), {0, 0, 2}, 3, directOnly()).has_value());
}

// A moving source, as this instrument plays it: its interaural delay steps through whole samples
// many times a second, and no step may be heard, neither as a dip in an ear's treble nor as a tick.
constexpr double kRenderRate = 48000.0;

// A path of one position per block, from a function of the block's start time in seconds.
template <typename Place>
std::vector<RenderPosition> pathOf(std::size_t blocks, Place place)
{
    std::vector<RenderPosition> positions(blocks);
    for (std::size_t b = 0; b < blocks; ++b)
        positions[b] = place(static_cast<double>(b * kRendererBlock) / kRenderRate);
    return positions;
}

std::optional<AudioClip> renderMoving(const std::vector<float>& dry, const std::vector<RenderPosition>& positions)
{
    RecordingObserver observer;
    RenderOptions options = directOnly();
    options.doppler = 100.0f;
    return renderer().render(AudioClip(std::vector<std::vector<float>>{dry}, kRenderRate), positions, 6.0f, 3.0f, 5.0f,
                             0.3f, options, observer);
}

TEST(BinauralRenderer, OrbitingSourceKeepsEachEarsTrebleFromBlockToBlock)
{
    // One turn at 1.5 m in 12 s, playing the third octave around 16 kHz in a tone that repeats
    // every block. An ear's level per block follows the head's responses, which change little
    // from one block to the next (0.16 degrees): no block may dip 1 dB below the mean of the two
    // beside it, nor 1.5 dB below the median of the 11 around it (2 degrees) but inside the
    // far ear's one deep notch, which takes 12 dB over 2 degrees at 80 degrees. A step of the
    // interaural delay through a whole sample used to dip a block of the far ear by 3 dB, every
    // 2.5 degrees.
    constexpr std::size_t blocks = 12 * 48000 / kRendererBlock;
    const auto positions = pathOf(blocks,
                                  [](double seconds)
                                  {
                                      const double angle = 2.0 * std::numbers::pi * seconds / 12.0;
                                      return placedAt(1.5 * std::sin(angle), 1.5 * std::cos(angle));
                                  });
    const auto result = renderMoving(trebleMultitone(blocks * kRendererBlock), positions);
    ASSERT_TRUE(result.has_value());
    for (std::size_t ch = 0; ch < 2; ++ch)
    {
        std::vector<double> levels(blocks);
        for (std::size_t b = 0; b < blocks; ++b)
            levels[b] = blockLevelDb(result->getChannel(ch).data() + b * kRendererBlock);
        double worstBesideDip = 0.0;
        std::size_t worstBlock = 0, belowMedian = 0;
        // The first blocks hold the sound's arrival.
        for (std::size_t b = 8; b + 5 < blocks; ++b)
        {
            std::vector<double> around(levels.begin() + static_cast<std::ptrdiff_t>(b - 5),
                                       levels.begin() + static_cast<std::ptrdiff_t>(b + 6));
            std::nth_element(around.begin(), around.begin() + 5, around.end());
            belowMedian += levels[b] - around[5] < -1.5 ? 1 : 0;
            const double besideDip = levels[b] - 0.5 * (levels[b - 1] + levels[b + 1]);
            if (besideDip < worstBesideDip)
            {
                worstBesideDip = besideDip;
                worstBlock = b;
            }
        }
        const std::string ear = ch == 0 ? "left" : "right";
        EXPECT_GT(worstBesideDip, -1.0) << ear << " ear: a block dips " << -worstBesideDip
                                        << " dB below the two beside it at azimuth "
                                        << positions[worstBlock].azimuthDeg;
        EXPECT_LE(belowMedian, 4u) << ear << " ear: " << belowMedian
                                   << " blocks lie more than 1.5 dB below the median of the 11 around them";
    }
}

// A source 1.5 m away on the ears' level against one held still: each ear's level per block
// of the third octave around 16 kHz, beside what a static source at the block's azimuth gives.
constexpr float kAroundMetres = 1.5f;
// Steps of a turn at which the static levels are known: the blocks of a turn in 4 s. A turn in
// 2 s takes every second one.
constexpr std::size_t kTurnSteps = 750;

float turnAzimuth(std::size_t step)
{
    const double angle = 2.0 * std::numbers::pi * static_cast<double>(step) / static_cast<double>(kTurnSteps);
    return placedAt(kAroundMetres * std::sin(angle), kAroundMetres * std::cos(angle)).azimuthDeg;
}

struct EarLevels
{
    std::array<double, 2> db;
    // The louder ear, or one within 6 dB of it: the other's notches move fast with the azimuth.
    bool louder(std::size_t ear) const { return db[ear] >= std::max(db[0], db[1]) - 6.0; }
};

// Each ear's level from a source held still at each azimuth, from one render that holds each for
// four blocks: by the fourth, the sound convolved and delayed before the hold has left both ears.
std::vector<EarLevels> staticTrebleLevels(const std::vector<float>& azimuths)
{
    constexpr std::size_t hold = 4;
    std::vector<RenderPosition> positions;
    for (const float azimuth : azimuths)
        positions.insert(positions.end(), hold, {azimuth, 0.0f, kAroundMetres});
    const auto result = renderMoving(trebleMultitone(positions.size() * kRendererBlock), positions);
    std::vector<EarLevels> levels(azimuths.size());
    if (!result)
        return levels;
    for (std::size_t a = 0; a < azimuths.size(); ++a)
        for (std::size_t ear = 0; ear < 2; ++ear)
            levels[a].db[ear] = blockLevelDb(result->getChannel(ear).data() + (a * hold + hold - 1) * kRendererBlock);
    return levels;
}

TEST(BinauralRenderer, FastOrbitKeepsTheTrebleOfAStaticSource)
{
    // A turn in 4 s and in 2 s: in the louder ear, at most 2 blocks a turn may lie more than
    // 1.5 dB below the static source, and none more than 2.5 dB. Each ear's response used to
    // follow its interaural delay by an eighth of a sample a block, and the four-point read of
    // its delay line carried the rest, dulling the treble by up to 3.6 dB in 47 blocks a turn.
    std::vector<float> steps(kTurnSteps);
    for (std::size_t k = 0; k < kTurnSteps; ++k)
        steps[k] = turnAzimuth(k);
    const std::vector<EarLevels> still = staticTrebleLevels(steps);
    constexpr std::size_t arrival = 4; // blocks before the sound has reached the ears
    for (const std::size_t stride : {1u, 2u})
    {
        const std::size_t blocks = arrival + kTurnSteps / stride;
        std::vector<RenderPosition> positions(blocks);
        for (std::size_t b = 0; b < blocks; ++b)
            positions[b] = {steps[b * stride % kTurnSteps], 0.0f, kAroundMetres};
        const auto result = renderMoving(trebleMultitone(blocks * kRendererBlock), positions);
        ASSERT_TRUE(result.has_value());
        for (std::size_t ear = 0; ear < 2; ++ear)
        {
            std::size_t below = 0;
            double worst = 0.0;
            for (std::size_t b = arrival; b < blocks; ++b)
            {
                const EarLevels& reference = still[b * stride % kTurnSteps];
                if (!reference.louder(ear))
                    continue;
                const double difference =
                    blockLevelDb(result->getChannel(ear).data() + b * kRendererBlock) - reference.db[ear];
                below += difference < -1.5 ? 1 : 0;
                worst = std::min(worst, difference);
            }
            const std::string label =
                std::string(ear == 0 ? "left" : "right") + " ear, a turn in " + std::to_string(4 / stride) + " s";
            EXPECT_LE(below, 2u) << label << ": " << below << " blocks lie more than 1.5 dB below a static source";
            EXPECT_GT(worst, -2.5) << label;
        }
    }
}

TEST(BinauralRenderer, JumpingSourceTakesTheTrebleOfItsNewPlaceWithin20Milliseconds)
{
    // Held still, then at once somewhere else and held there: from 20 ms after the jump every
    // block of each ear lies within 1 dB of a source that was always there. The responses used
    // to catch up with the new interaural delays by an eighth of a sample a block, the treble
    // fluttering by 3 dB for up to 1.4 s.
    struct Case
    {
        float fromAzimuth, toAzimuth;
    };
    const Case cases[] = {{270.0f, 90.0f}, {0.0f, 60.0f}};
    const std::vector<EarLevels> still = staticTrebleLevels({cases[0].toAzimuth, cases[1].toAzimuth});
    constexpr std::size_t before = 20, after = 100; // 0.1 and 0.53 s
    const auto settled = static_cast<std::size_t>(std::ceil(0.020 * kRenderRate / kRendererBlock));
    for (std::size_t c = 0; c < 2; ++c)
    {
        std::vector<RenderPosition> positions(before, {cases[c].fromAzimuth, 0.0f, kAroundMetres});
        positions.resize(before + after, {cases[c].toAzimuth, 0.0f, kAroundMetres});
        const auto result = renderMoving(trebleMultitone(positions.size() * kRendererBlock), positions);
        ASSERT_TRUE(result.has_value());
        for (std::size_t ear = 0; ear < 2; ++ear)
        {
            double worst = 0.0;
            std::size_t worstBlock = 0;
            for (std::size_t b = before + settled; b < before + after; ++b)
            {
                const double off =
                    std::abs(blockLevelDb(result->getChannel(ear).data() + b * kRendererBlock) - still[c].db[ear]);
                if (off > worst)
                {
                    worst = off;
                    worstBlock = b;
                }
            }
            EXPECT_LT(worst, 1.0) << (ear == 0 ? "left" : "right") << " ear, azimuth " << cases[c].fromAzimuth << " to "
                                  << cases[c].toAzimuth << ": " << worst << " dB off "
                                  << static_cast<double>((worstBlock - before) * kRendererBlock) / 48.0
                                  << " ms after the jump";
        }
    }
}

TEST(BinauralRenderer, PassingSourceAddsNoTrebleToASine)
{
    // A 500 Hz sine passing 1 m in front of the head, along a line from 5 m left to 5 m right at
    // 1 m/s, and from 20 m left to 20 m right at 15 m/s: the ears get a sine, gliding in level, delay and
    // pitch, and nothing above 3 kHz that a step of the interaural delay would tick into it.
    struct Case
    {
        double metresPerSecond;
        double halfLengthMetres;
        double worstBlockDb; // what lies above 3 kHz in any block, against the ear's level there
        double worstPeakDb;  // the loudest sample above 3 kHz against the render's loudest
    };
    for (const Case c : {Case{1.0, 5.0, -85.0, -72.0}, Case{15.0, 20.0, -70.0, -70.0}})
    {
        const double seconds = 2.0 * c.halfLengthMetres / c.metresPerSecond;
        const auto blocks = static_cast<std::size_t>(seconds * kRenderRate) / kRendererBlock;
        const auto positions =
            pathOf(blocks, [&](double t) { return placedAt(-c.halfLengthMetres + c.metresPerSecond * t, 1.0); });
        const auto result = renderMoving(fadedSine(500.0, blocks * kRendererBlock), positions);
        ASSERT_TRUE(result.has_value());
        const double outputPeak = clipPeak(*result);
        // Away from the fades and the filter's start, and past the last block's arrival.
        const std::size_t from = 40, to = blocks - 40;
        for (std::size_t ch = 0; ch < 2; ++ch)
        {
            const std::vector<float>& ear = result->getChannel(ch);
            const std::vector<double> treble = above3kHz(ear);
            double worstBlock = -300.0, treblePeak = 0.0;
            for (std::size_t b = from; b < to; ++b)
            {
                const std::size_t first = b * kRendererBlock;
                worstBlock =
                    std::max(worstBlock, blockLevelDb(treble.data() + first) - blockLevelDb(ear.data() + first));
                for (std::size_t i = first; i < first + kRendererBlock; ++i)
                    treblePeak = std::max(treblePeak, std::abs(treble[i]));
            }
            const double peakDb = 20.0 * std::log10(treblePeak / outputPeak + 1e-30);
            const std::string label =
                std::string(ch == 0 ? "left" : "right") + " ear at " + std::to_string(c.metresPerSecond) + " m/s";
            EXPECT_LT(worstBlock, c.worstBlockDb) << label;
            EXPECT_LT(peakDb, c.worstPeakDb) << label;
        }
    }
}

} // namespace
