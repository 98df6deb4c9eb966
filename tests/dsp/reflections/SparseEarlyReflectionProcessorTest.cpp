/*
 * Tests the early reflections of a source in a box-shaped room, first as geometry and then as
 * sound. A helper builds a processor for a 10 by 10 by 3 m room on a shared HRTF database; the
 * tests set source and wall parameters, process a block, and then read the active taps, which
 * describe the images used for it. The later tests compare the audio with a reference of one
 * virtual source per image, batches with single blocks, and runs with and without extra work on
 * the pool.
 */
#include "dsp/reflections/SparseEarlyReflectionProcessor.h"
#include "dsp/acoustics/ImageSourceReach.h"
#include "dsp/factory/Factory.h"
#include "dsp/sources/BinauralSourceControl.h"
#include "dsp/threading/TaskThreadPool.h"

#include "dsp/LiteralEarlyReflections.h"
#include "dsp/SignalFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

namespace qv::dsp
{
namespace
{
constexpr std::size_t kReflectionBlock = 256;

// The database is created on first use and kept for the whole run, so the tests share one copy. It
// is declared after the factory and is therefore destroyed before it. Callers get a reference and
// must not delete it.
IHrtfDatabase& reflectionDatabase()
{
    static Factory factory;
    static const std::unique_ptr<IHrtfDatabase> hrtf = factory.createHrtfDatabase(HrtfDatasetKind::TimeAligned);
    return *hrtf;
}

// Every call gives a new processor with its own pool, so no delay or filter state passes from one
// test case to the next. The geometry tests below depend on these room sides.
std::unique_ptr<SparseEarlyReflectionProcessor> makeProcessor(std::size_t workers = 2)
{
    Factory factory;
    auto processor = std::make_unique<SparseEarlyReflectionProcessor>(reflectionDatabase(), factory,
                                                                      std::make_unique<TaskThreadPool>(workers));
    processor->setRoomWidth(10.0f);
    processor->setRoomDepth(10.0f);
    processor->setRoomHeight(3.0f);
    return processor;
}

void setOrders(SparseEarlyReflectionProcessor& processor, std::array<bool, 4> enabled)
{
    processor.setFirstOrderEnabled(enabled[0]);
    processor.setSecondOrderEnabled(enabled[1]);
    processor.setThirdOrderEnabled(enabled[2]);
    processor.setFourthOrderEnabled(enabled[3]);
}

double peak(const BufferView& view)
{
    double worst = 0.0;
    for (std::size_t c = 0; c < view.numChannels; ++c)
        for (std::size_t i = 0; i < view.numFrames; ++i)
            worst = std::max(worst, std::abs(static_cast<double>(view.channels[c][i])));
    return worst;
}

TEST(SparseEarlyReflectionProcessor, ActiveImagesFollowTheOrderSwitchesAndAbsorption)
{
    struct Case
    {
        std::array<bool, 4> orders;
        float absorption;
        std::size_t taps;
    };
    // Order n has 4 * n * n + 2 images, which gives 6, 18, 38 and 66, together 128. Full
    // absorption leaves no active tap at all, not taps of zero gain. Absorption above 1 acts like
    // 1 and below 0 like 0.
    const std::vector<Case> cases = {{{true, true, true, true}, 0.0f, 128},   {{true, false, false, false}, 0.0f, 6},
                                     {{false, true, false, false}, 0.0f, 18}, {{false, false, true, false}, 0.0f, 38},
                                     {{false, false, false, true}, 0.0f, 66}, {{true, true, true, true}, 0.5f, 128},
                                     {{true, true, true, true}, 1.0f, 0},     {{true, true, true, true}, 1.5f, 0},
                                     {{true, true, true, true}, -0.5f, 128},  {{false, false, false, false}, 0.0f, 0}};
    std::vector<float> input = testing::makeNoise(kReflectionBlock, 7);
    for (const Case& c : cases)
    {
        auto processor = makeProcessor();
        setOrders(*processor, c.orders);
        processor->setAbsorption(c.absorption);
        processor->setGain(1.0f);
        processor->setAzimuth(30.0f);
        processor->setDistance(2.0f);
        const BufferView output = processor->process(makeMonoView(input.data(), kReflectionBlock));
        EXPECT_EQ(processor->getActiveTaps().size(), c.taps) << "absorption " << c.absorption;
        ASSERT_EQ(output.numChannels, 2u);
        ASSERT_EQ(output.numFrames, kReflectionBlock);
        if (c.taps == 0)
        {
            EXPECT_EQ(peak(output), 0.0) << "absorption " << c.absorption;
        }
    }
}

TEST(SparseEarlyReflectionProcessor, WallGainFollowsTheReflectionOrder)
{
    auto processor = makeProcessor();
    processor->setAbsorption(0.5f);
    processor->setGain(0.8f);
    // Silence is enough here, because the taps are worked out from the room and the source, not
    // from the signal. They are filled in by process, so the call is still needed before reading
    // them.
    std::vector<float> input(kReflectionBlock, 0.0f);
    processor->process(makeMonoView(input.data(), kReflectionBlock));
    for (const ReflectionTap& tap : processor->getActiveTaps())
    {
        // A tap's index points into the full offset table, so its order can be looked up even when
        // other images are switched off and the tap's place in the list differs.
        const int order = reflectionOrder(kImageSourceOffsets[tap.index]);
        // Each wall hit multiplies the gain by 1 - absorption: the first order gets 0.8 * 0.5 =
        // 0.4, the fourth 0.8 * 0.0625 = 0.05.
        EXPECT_FLOAT_EQ(tap.gain, 0.8f * std::pow(0.5f, static_cast<float>(order))) << "index " << tap.index;
    }
}

TEST(SparseEarlyReflectionProcessor, CentredSourceHasFirstOrderImagesOneRoomAway)
{
    auto processor = makeProcessor();
    setOrders(*processor, {true, false, false, false});
    processor->setDistance(0.0f);
    std::vector<float> input(kReflectionBlock, 0.0f);
    processor->process(makeMonoView(input.data(), kReflectionBlock));

    // Table order: (-1,0,0), (0,-1,0), (0,0,-1), (0,0,1), (0,1,0), (1,0,0).
    const std::array<float, 6> distances = {10.0f, 10.0f, 3.0f, 3.0f, 10.0f, 10.0f};
    // Distance / 343 m/s * 48000 Hz: 10 m gives 1399.42 samples and 3 m gives 419.83.
    const std::array<float, 6> delays = {1399.4169f, 1399.4169f, 419.8251f, 419.8251f, 1399.4169f, 1399.4169f};
    const std::array<float, 6> azimuths = {-90.0f, 180.0f, 0.0f, 0.0f, 0.0f, 90.0f};
    const auto& taps = processor->getActiveTaps();
    ASSERT_EQ(taps.size(), 6u);
    for (std::size_t i = 0; i < taps.size(); ++i)
    {
        EXPECT_EQ(taps[i].index, i);
        EXPECT_NEAR(taps[i].distanceMetres, distances[i], 1e-4f) << "image " << i;
        EXPECT_NEAR(taps[i].delaySamples, delays[i], 0.01f) << "image " << i;
        // Images straight above or below have no meaningful azimuth, so only the size of their
        // elevation is checked.
        if (i == 2 || i == 3)
        {
            EXPECT_NEAR(std::abs(taps[i].elevationDegrees), 90.0f, 1e-3f) << "image " << i;
        }
        else
        {
            EXPECT_NEAR(taps[i].azimuthDegrees, azimuths[i], 1e-3f) << "image " << i;
            EXPECT_NEAR(taps[i].elevationDegrees, 0.0f, 1e-3f) << "image " << i;
        }
    }
}

TEST(SparseEarlyReflectionProcessor, ImageBehindTheRightWallMirrorsTheSource)
{
    // A source 2 m to the right, 1 m ahead and 0.5 m up: its image through the wall at +5 m lies
    // at (10 - 2, 1, 0.5), seen from the listener at the centre.
    auto processor = makeProcessor();
    setOrders(*processor, {true, false, false, false});
    const float x = 2.0f, y = 1.0f, z = 0.5f;
    const float pi = 3.1415927f;
    // Azimuth is measured from straight ahead (+y) towards the right (+x), hence atan2(x, y) and
    // not the usual atan2(y, x). This source comes out at about 63.4 degrees azimuth, 12.6 degrees
    // elevation and 2.29 m.
    processor->setAzimuth(std::atan2(x, y) * 180.0f / pi);
    processor->setElevation(std::atan2(z, std::hypot(x, y)) * 180.0f / pi);
    processor->setDistance(std::sqrt(x * x + y * y + z * z));
    std::vector<float> input(kReflectionBlock, 0.0f);
    processor->process(makeMonoView(input.data(), kReflectionBlock));

    // Entry 5 is the offset (1,0,0), the right wall. The image at (8, 1, 0.5) is about 8.08 m away
    // at an azimuth of about 82.9 degrees.
    const ReflectionTap& right = processor->getActiveTaps().at(5);
    ASSERT_EQ(right.index, 5u);
    const float ix = 10.0f - x;
    EXPECT_NEAR(right.distanceMetres, std::sqrt(ix * ix + y * y + z * z), 1e-4f);
    EXPECT_NEAR(right.azimuthDegrees, std::atan2(ix, y) * 180.0f / pi, 1e-3f);
    EXPECT_NEAR(right.elevationDegrees, std::atan2(z, std::hypot(ix, y)) * 180.0f / pi, 1e-3f);
}

// The sources' delay lines are as long as the farthest image of the largest room needs, worked
// out with the same speed of sound as the images' delays: the image four walls away from a source
// as far out as a path's handles reach arrives within the last sample the line holds.
TEST(SparseEarlyReflectionProcessor, TheFarthestImageOfTheLargestRoomFillsItsSourcesDelayLine)
{
    auto processor = makeProcessor();
    const auto side = static_cast<float>(kLargestRoomSideMetres);
    processor->setRoomWidth(side);
    processor->setRoomDepth(side);
    processor->setRoomHeight(side);
    const auto reach = static_cast<float>(kSourceReachRoomSides) * side;
    const float pi = 3.1415927f;
    // These angles and the distance of sqrt(3) * reach put the source at (reach, reach, reach),
    // equally far out on all three axes. The order switches are left alone, so the test relies on
    // the fourth order being on from the start.
    processor->setAzimuth(45.0f);
    processor->setElevation(std::atan2(reach, std::hypot(reach, reach)) * 180.0f / pi);
    processor->setDistance(std::sqrt(3.0f) * reach);
    std::vector<float> input(kReflectionBlock, 0.0f);
    processor->process(makeMonoView(input.data(), kReflectionBlock));

    float longest = 0.0f;
    for (const ReflectionTap& tap : processor->getActiveTaps())
        longest = std::max(longest, tap.delaySamples);
    // Four room sides of 30 m plus the 45 m offset make 165 m on one axis, with 45 m on each of
    // the other two: about 176.85 m or 24748 samples. The numbers are written out, so a change to
    // the shared constants fails here.
    EXPECT_NEAR(longest, std::sqrt(165.0f * 165.0f + 2.0f * 45.0f * 45.0f) / 343.0f * 48000.0f, 0.05f);
    EXPECT_LE(longest, BinauralSourceControl::maximumTravelDelaySamples);
    EXPECT_GT(longest, BinauralSourceControl::maximumTravelDelaySamples - 1.0f);
}

TEST(SparseEarlyReflectionProcessor, WallDampingLowersTheCutoffPerOrder)
{
    struct Case
    {
        float damping;
        std::array<float, 4> cutoffs;
    };
    // The cutoff halves with each order, and damping lowers the starting value from 18000 Hz at 0
    // to 4500 Hz at 1. At damping 1 the fourth order gets 4500 / 8 = 562.5 Hz. Damping outside 0
    // to 1 acts like the nearer end.
    const std::vector<Case> cases = {{0.0f, {18000.0f, 9000.0f, 4500.0f, 2250.0f}},
                                     {1.0f, {4500.0f, 2250.0f, 1125.0f, 562.5f}},
                                     {2.0f, {4500.0f, 2250.0f, 1125.0f, 562.5f}},
                                     {-1.0f, {18000.0f, 9000.0f, 4500.0f, 2250.0f}}};
    std::vector<float> input(kReflectionBlock, 0.0f);
    for (const Case& c : cases)
    {
        auto processor = makeProcessor();
        processor->setHfDamping(c.damping);
        processor->process(makeMonoView(input.data(), kReflectionBlock));
        for (const ReflectionTap& tap : processor->getActiveTaps())
        {
            const int order = reflectionOrder(kImageSourceOffsets[tap.index]);
            // Orders count from 1 and the array from 0. An image of order 0 would wrap the index
            // around, so the direct path must not appear among the taps.
            EXPECT_NEAR(tap.cutoffHz, c.cutoffs[static_cast<std::size_t>(order - 1)], 0.01f)
                << "damping " << c.damping << ", index " << tap.index;
        }
    }
}

TEST(SparseEarlyReflectionProcessor, MatchesSeparateVirtualSourcesPerImage)
{
    // A source circling, rising and approaching over 40 blocks, with orders switching on and off
    // so that images pause and resume: the shared-spectrum form must give what one
    // BinauralVirtualSourceProcessor per image gives.
    for (const float doppler : {0.0f, 0.6f, 1.0f})
    {
        auto processor = makeProcessor(3);
        processor->setDoppler(doppler);
        processor->setAbsorption(0.2f);
        processor->setHfDamping(0.4f);
        processor->setGain(1.0f);
        Factory factory;
        testing::LiteralEarlyReflections literal(reflectionDatabase(), factory, doppler);

        double worst = 0.0, loudest = 0.0;
        for (std::size_t b = 0; b < 40; ++b)
        {
            std::vector<float> input = testing::makeNoise(kReflectionBlock, static_cast<unsigned>(b + 1));
            // Over the 40 blocks the azimuth runs from 0 to 351 degrees, the elevation from -20 to
            // 19 and the distance from 4 m to 0.88 m. The third order is off for blocks 10 to 20.
            processor->setAzimuth(9.0f * static_cast<float>(b));
            processor->setElevation(static_cast<float>(b) - 20.0f);
            processor->setDistance(4.0f - 0.08f * static_cast<float>(b));
            processor->setThirdOrderEnabled(b < 10 || b > 20);
            const BufferView fast = processor->process(makeMonoView(input.data(), kReflectionBlock));
            // The reference is given the taps the processor has just computed, so process must run
            // first. Both sides therefore use the same geometry, and only the rendering is
            // compared.
            const auto reference = literal.process(processor->getActiveTaps(), input);
            for (std::size_t c = 0; c < 2; ++c)
                for (std::size_t i = 0; i < kReflectionBlock; ++i)
                {
                    worst = std::max(worst, std::abs(static_cast<double>(fast.channels[c][i]) - reference[c][i]));
                    loudest = std::max(loudest, std::abs(static_cast<double>(reference[c][i])));
                }
        }
        // Guards against a comparison of near silence, which would say little. The error limit
        // below is relative to the loudest reference sample, about 100 dB under it.
        EXPECT_GT(loudest, 0.01) << "doppler " << doppler;
        EXPECT_LT(worst, 1e-5 * loudest) << "doppler " << doppler;
    }
}

TEST(SparseEarlyReflectionProcessor, BatchedBlocksEqualBlockByBlockForAnyWorkerCount)
{
    // Batches of several lengths (the longest grows the buffers, a shorter one must not read a
    // stale block) against single blocks on the calling thread alone. The images' sums are
    // added in a fixed order, so the result is the same to the bit however the workers split
    // the images.
    constexpr std::size_t blocks = 24;
    std::vector<std::vector<float>> inputs;
    std::vector<SparseEarlyReflectionProcessor::PlacedBlock> placed(blocks);
    for (std::size_t b = 0; b < blocks; ++b)
    {
        inputs.push_back(testing::makeNoise(kReflectionBlock, static_cast<unsigned>(b + 7)));
        // The pointer stays valid while inputs grows: reallocation moves the inner vectors, and a
        // moved vector keeps its heap buffer.
        placed[b].signal = inputs.back().data();
        placed[b].azimuthDegrees = -15.0f * static_cast<float>(b);
        placed[b].elevationDegrees = 30.0f - 2.0f * static_cast<float>(b);
        placed[b].distanceMetres = 1.0f + 0.2f * static_cast<float>(b);
    }
    const auto configure = [](SparseEarlyReflectionProcessor& processor)
    {
        processor.setDoppler(1.0f);
        processor.setAbsorption(0.3f);
        processor.setHfDamping(0.3f);
        processor.setGain(1.0f);
    };
    auto single = makeProcessor(0);
    configure(*single);
    std::vector<float> expectedLeft, expectedRight;
    for (std::size_t b = 0; b < blocks; ++b)
    {
        single->setAzimuth(placed[b].azimuthDegrees);
        single->setElevation(placed[b].elevationDegrees);
        single->setDistance(placed[b].distanceMetres);
        const BufferView out = single->process(makeMonoView(inputs[b].data(), kReflectionBlock));
        // The samples are copied out before the next process call, since the returned view does
        // not own them and its storage may be reused.
        expectedLeft.insert(expectedLeft.end(), out.channels[0], out.channels[0] + kReflectionBlock);
        expectedRight.insert(expectedRight.end(), out.channels[1], out.channels[1] + kReflectionBlock);
    }

    for (const std::size_t workers : {1u, 5u})
    {
        auto batched = makeProcessor(workers);
        configure(*batched);
        // Filled with 1 instead of 0, so that a batch which added to the output or left part of it
        // unwritten would not match.
        std::vector<float> left(blocks * kReflectionBlock, 1.0f), right(blocks * kReflectionBlock, 1.0f);
        std::size_t first = 0;
        // 16 + 7 + 1 covers all 24 blocks, with batches starting at blocks 0, 16 and 23. The same
        // processor runs all three, so its delay and filter state must carry over from one batch
        // to the next.
        for (const std::size_t length : {16u, 7u, 1u})
        {
            batched->processBlocks(std::span(placed).subspan(first, length), left.data() + first * kReflectionBlock,
                                   right.data() + first * kReflectionBlock);
            first += length;
        }
        EXPECT_EQ(left, expectedLeft) << workers << " workers";
        EXPECT_EQ(right, expectedRight) << workers << " workers";
        // After a batch the active taps must be as many as after the same last block processed
        // singly.
        EXPECT_EQ(batched->getActiveTaps().size(), single->getActiveTaps().size());
    }
}

TEST(SparseEarlyReflectionProcessor, AlongsideWorkRunsOnceBesideTheImagesWhateverSounds)
{
    // The caller's own work rides along on a worker: exactly once per call, finished (and its
    // writes visible) when the call returns, without changing the reflections, including the
    // calls in which no image sounds or there is no block at all.
    const std::vector<float> input = testing::makeNoise(kReflectionBlock, 3);
    std::vector<SparseEarlyReflectionProcessor::PlacedBlock> placed(3);
    for (std::size_t b = 0; b < placed.size(); ++b)
    {
        placed[b].signal = input.data();
        placed[b].azimuthDegrees = 40.0f * static_cast<float>(b);
        placed[b].distanceMetres = 2.0f;
    }
    struct Case
    {
        std::size_t workers;
        float absorption; // 1 silences every image
        std::size_t blocks;
    };
    // The four cases are no workers at all, the ordinary case, every image silent, and an empty
    // batch.
    for (const Case c : {Case{0, 0.3f, 3}, Case{3, 0.3f, 3}, Case{3, 1.0f, 3}, Case{3, 0.3f, 0}})
    {
        auto plain = makeProcessor(c.workers);
        auto riding = makeProcessor(c.workers);
        plain->setAbsorption(c.absorption);
        riding->setAbsorption(c.absorption);
        std::vector<float> plainLeft(3 * kReflectionBlock), plainRight(3 * kReflectionBlock),
            left(3 * kReflectionBlock), right(3 * kReflectionBlock);
        std::vector<float> written(1000, 0.0f);
        int runs = 0;
        const std::span<const SparseEarlyReflectionProcessor::PlacedBlock> blocks(placed.data(), c.blocks);
        plain->processBlocks(blocks, plainLeft.data(), plainRight.data());
        riding->processBlocks(blocks, left.data(), right.data(),
                              [&]
                              {
                                  // A plain int and plain floats are enough, because the test
                                  // reads them only after processBlocks has returned. If the call
                                  // returned before this work had finished, the checks below would
                                  // race with it.
                                  ++runs;
                                  std::fill(written.begin(), written.end(), 1.0f);
                              });
        EXPECT_EQ(runs, 1) << c.workers << " workers, absorption " << c.absorption;
        EXPECT_EQ(written, std::vector<float>(1000, 1.0f));
        // For the empty batch both outputs should keep their initial zeros, so this also notices
        // if the extra work makes the call write something.
        EXPECT_EQ(left, plainLeft);
        EXPECT_EQ(right, plainRight);
    }
}

} // namespace
} // namespace qv::dsp
