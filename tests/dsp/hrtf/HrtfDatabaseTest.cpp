/*
 * Checks the database of head-related impulse responses: which datasets and sample rates it
 * accepts, how the compiled-in data is laid out, and what a lookup between or on measured
 * directions returns. A lookup hands out pointers into buffers that belong to the calling thread
 * and the database, and the same thread's next lookup overwrites them. Tests that compare two
 * lookups in one database therefore copy the first result. Several tests read the stored columns
 * directly and use them as the reference for the blended answers.
 */
#include "dsp/hrtf/HrtfDatabase.h"
#include "dsp/MeasuredHrtf.h"
#include "dsp/factory/Factory.h"
#include "dsp/hrtf/HrtfDatasetSizeMismatchException.h"
#include "dsp/processing/UnsupportedSampleRateException.h"
#include "fakes/ForwardingDspFactory.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <barrier>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{

using qv::dsp::Factory;
using qv::dsp::HrirPair;
using qv::dsp::HrtfDatabase;
using qv::dsp::HrtfDataset;
using qv::dsp::HrtfDatasetKind;

constexpr std::size_t datasetTaps = HrtfDataset::hrirLength;
constexpr std::size_t directions = HrtfDataset::directionCount;
// The order is that of the rings in the stored data, so the position in this list is the ring
// number gridIndex takes; ring 11 is the horizontal one.
constexpr float ringElevations[] = {-81, -75, -64.8f, -60, -54, -45,   -35.3f, -30, -25, -17.5f, -15,
                                    0,   15,  17.5f,  25,  30,  35.3f, 45,     54,  60,  64.8f,  75};

HrtfDatabase& timeAligned()
{
    return qv::dsp::testing::measuredHrtf(HrtfDatasetKind::TimeAligned);
}

HrtfDatabase& raw()
{
    return qv::dsp::testing::measuredHrtf(HrtfDatasetKind::Raw);
}

// The stored index of a grid direction: lower pole, 22 rings of 400 azimuths, upper pole.
std::size_t gridIndex(std::size_t ring, std::size_t azimuthStep)
{
    // The leading 1 skips the lower pole. Ring 11, step 100 gives 1 + 4400 + 100 = 4501, which is
    // elevation 0 and azimuth 90.
    return 1 + ring * 400 + azimuthStep;
}

double energy(const float* response)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < datasetTaps; ++i)
        sum += static_cast<double>(response[i]) * response[i];
    return sum;
}

// Compares magnitudes, so a strong negative tap counts as a peak; among equal peaks the earliest
// wins.
std::size_t peakTapIndex(const float* response)
{
    return static_cast<std::size_t>(
        std::max_element(response, response + datasetTaps, [](float a, float b) { return std::abs(a) < std::abs(b); }) -
        response);
}

// Owns its samples, unlike HrirPair, whose pointers show new data after the next lookup on the
// same thread.
struct CopiedPair
{
    std::vector<float> left, right;
    float itdSamples;
};

CopiedPair copy(const HrirPair& pair)
{
    return {{pair.left, pair.left + pair.length}, {pair.right, pair.right + pair.length}, pair.itdSamples};
}

// Counts the triangulations a database asks for.
struct TriangulationCountingFactory final : qv::dsp::testing::ForwardingDspFactory
{
    int triangulations = 0;

    std::unique_ptr<qv::dsp::ISphericalTriangulation>
        createSphericalTriangulation(const std::vector<std::array<float, 3>>& directions) override
    {
        // Counts the request and still builds the real triangulation, so lookups through this
        // factory give proper answers.
        ++triangulations;
        return ForwardingDspFactory::createSphericalTriangulation(directions);
    }
};

TEST(HrtfDatabase, CompiledInSetBuildsItsHullOncePerProcessAndCallersSetsTheirOwn)
{
    // Every renderer opens a database; only the first of the process may pay for the hull, and
    // a later one must still find the same triangles. A caller's dataset may be freed and
    // another take its address, so it never reuses a hull.
    TriangulationCountingFactory factory;
    HrtfDatabase first(48000.0, HrtfDatasetKind::TimeAligned, factory);
    // The count may be 0 instead of 1, because another test in the same process may already have
    // caused the hull to be built. The later checks are therefore relative to this value.
    const int afterFirst = factory.triangulations;
    EXPECT_LE(afterFirst, 1);
    HrtfDatabase second(48000.0, HrtfDatasetKind::TimeAligned, factory);
    EXPECT_EQ(factory.triangulations, afterFirst);
    for (const auto& [azimuth, elevation] : {std::pair{33.0f, 12.0f}, std::pair{-170.0f, -40.0f}})
    {
        const HrirPair a = first.lookup(azimuth, elevation);
        const std::vector<float> expected(a.left, a.left + a.length);
        const HrirPair b = second.lookup(azimuth, elevation);
        EXPECT_EQ(std::vector<float>(b.left, b.left + b.length), expected);
    }

    // The data is the same compiled-in set, but passed in as a caller's dataset it must cost one
    // more hull.
    HrtfDatabase own(48000.0, HrtfDataset::compiledIn(HrtfDatasetKind::TimeAligned), factory);
    EXPECT_EQ(factory.triangulations, afterFirst + 1);
}

} // namespace

TEST(HrtfDatabase, RejectsAnyRateBut48000BeforeTouchingTheData)
{
    Factory factory;
    // A dataset that would fail every other check (and crash if read) shows the rate is checked first.
    const HrtfDataset unreadable{nullptr, 0, HrtfDataset::timeAlignedBytes, true};
    // 47999.99 shows that the rate is compared without tolerance, and 0.0 that it gets no special
    // treatment.
    for (double rate : {44100.0, 96000.0, 47999.99, 0.0})
    {
        EXPECT_THROW(HrtfDatabase(rate, unreadable, factory), qv::dsp::UnsupportedSampleRateException) << rate;
        EXPECT_THROW(HrtfDatabase(rate, HrtfDatasetKind::TimeAligned, factory), qv::dsp::UnsupportedSampleRateException)
            << rate;
    }
}

TEST(HrtfDatabase, DatasetOfTheWrongSizeIsRefused)
{
    Factory factory;
    // The data pointer is null, so the size check must fail before any sample is read. The stored
    // size of 0 and the expected 18132120 bytes both appear in the message, which is compared in
    // full.
    const HrtfDataset truncated{nullptr, 0, HrtfDataset::timeAlignedBytes, true};
    try
    {
        HrtfDatabase database(48000.0, truncated, factory);
        FAIL() << "no exception";
    }
    catch (const qv::dsp::HrtfDatasetSizeMismatchException& e)
    {
        EXPECT_EQ(std::string(e.what()), "HRTF dataset size mismatch: expected 18132120 bytes, got 0 bytes.");
    }
}

// Each of the 8802 directions stores two angles and two responses of 256 taps, 514 floats or 2056
// bytes, giving 18096912 bytes. The time-aligned set adds one ITD float per direction, 35208 bytes
// more. A kind outside the enumeration falls back to the raw set.
TEST(HrtfDatabase, CompiledInSetsHaveTheSizesOfTheirLayout)
{
    EXPECT_EQ(HrtfDataset::compiledIn(HrtfDatasetKind::Raw).storedBytes, 18096912u);
    EXPECT_EQ(HrtfDataset::compiledIn(HrtfDatasetKind::TimeAligned).storedBytes, 18132120u);
    const HrtfDataset other = HrtfDataset::compiledIn(static_cast<HrtfDatasetKind>(7));
    EXPECT_FALSE(other.hasItdColumn);
    EXPECT_EQ(other.data, HrtfDataset::compiledIn(HrtfDatasetKind::Raw).data);
}

TEST(HrtfDatabase, CompiledInDirectionsFollowTheDocumentedOrder)
{
    for (HrtfDatasetKind kind : {HrtfDatasetKind::Raw, HrtfDatasetKind::TimeAligned})
    {
        // The data is stored by column: all azimuths come first, then all elevations, each with
        // one value per direction.
        const float* azimuth = HrtfDataset::compiledIn(kind).data;
        const float* elevation = azimuth + directions;
        EXPECT_EQ(elevation[0], -90.0f);
        EXPECT_EQ(elevation[directions - 1], 90.0f);
        for (std::size_t ring = 0; ring < 22; ++ring)
            for (std::size_t step = 0; step < 400; ++step)
            {
                const std::size_t i = gridIndex(ring, step);
                ASSERT_EQ(elevation[i], ringElevations[ring]) << i;
                ASSERT_NEAR(azimuth[i], 0.9f * static_cast<float>(step), 1e-4f) << i;
            }
    }
}

TEST(HrtfDatabase, TimeAlignedResponsesPeakWithinTheFirstTaps)
{
    const HrtfDataset set = HrtfDataset::compiledIn(HrtfDatasetKind::TimeAligned);
    // Three columns precede the responses in this set: azimuth, elevation and ITD. All left
    // responses follow, then all right ones, so this offset does not fit the raw set, which has no
    // ITD column.
    const float* left = set.data + 3 * directions;
    const float* right = left + directions * datasetTaps;
    for (std::size_t d = 0; d < directions; ++d)
    {
        ASSERT_LE(peakTapIndex(left + d * datasetTaps), 20u) << "direction " << d;
        ASSERT_LE(peakTapIndex(right + d * datasetTaps), 20u) << "direction " << d;
    }
}

TEST(HrtfDatabase, MeasuredDirectionComesBackUnchanged)
{
    // Caller azimuth 270 (the left) is the set's azimuth 90 on the horizontal ring.
    const std::size_t index = gridIndex(11, 100);
    const HrtfDataset set = HrtfDataset::compiledIn(HrtfDatasetKind::TimeAligned);
    const float* storedLeft = set.data + 3 * directions + index * datasetTaps;
    const float* storedRight = storedLeft + directions * datasetTaps;

    // The set counts azimuth the opposite way round from the caller, so 270 becomes 360 - 270 =
    // 90. As the direction lies on a grid point, the blend must reduce to that one stored
    // response.
    const HrirPair pair = timeAligned().lookup(270.0f, 0.0f);
    ASSERT_EQ(pair.length, datasetTaps);
    for (std::size_t i = 0; i < datasetTaps; ++i)
    {
        ASSERT_NEAR(pair.left[i], storedLeft[i], 1e-6f) << i;
        ASSERT_NEAR(pair.right[i], storedRight[i], 1e-6f) << i;
    }
    EXPECT_NEAR(pair.itdSamples, set.data[2 * directions + index], 1e-4f);
    // At 48000 Hz, 28 to 42 samples are about 0.58 to 0.88 ms, the range of the delay between the
    // ears for a source at the side.
    EXPECT_GT(pair.itdSamples, 28.0f);
    EXPECT_LT(pair.itdSamples, 42.0f);
}

TEST(HrtfDatabase, NearEarHearsFirstAndLouder)
{
    struct Case
    {
        float azimuth, elevation;
        int nearEar; // -1 left, +1 right, 0 ahead or behind
    };
    const Case cases[] = {{90, 0, 1}, {270, 0, -1}, {45, 30, 1}, {300, -30, -1}, {120, -60, 1},
                          {0, 0, 0},  {180, 0, 0},  {0, 89, 0},  {0, -89, 0}};
    for (const Case& c : cases)
    {
        const HrirPair pair = timeAligned().lookup(c.azimuth, c.elevation);
        // Energies are already squared, hence the factor 10; the value is positive when the left
        // ear is louder.
        const double levelDifferenceDb = 10.0 * std::log10(energy(pair.left) / energy(pair.right));
        const std::string where = std::to_string(c.azimuth) + "/" + std::to_string(c.elevation);
        if (c.nearEar == 0)
        {
            EXPECT_LT(std::abs(pair.itdSamples), 3.0f) << where;
            EXPECT_LT(std::abs(levelDifferenceDb), 3.0) << where;
        }
        else
        {
            // Positive ITD: the left ear is reached first.
            EXPECT_GT(-c.nearEar * pair.itdSamples, 5.0f) << where;
            // Negating nearEar turns both checks into a positive number for either side. With the
            // right ear near, nearEar is 1 and the left-to-right difference is negative, so the
            // product is positive.
            EXPECT_GT(-c.nearEar * levelDifferenceDb, 3.0) << where;
        }
    }
}

TEST(HrtfDatabase, AzimuthWrapsAroundTheCircle)
{
    const CopiedPair reference = copy(timeAligned().lookup(10.0f, 20.0f));
    // These are 10 + 360, 10 - 360 and 10 + 720 degrees. The tolerances allow for the small change
    // that the larger angles may cause in float arithmetic.
    for (float azimuth : {370.0f, -350.0f, 730.0f})
    {
        const CopiedPair wrapped = copy(timeAligned().lookup(azimuth, 20.0f));
        EXPECT_NEAR(wrapped.itdSamples, reference.itdSamples, 1e-3f) << azimuth;
        for (std::size_t i = 0; i < datasetTaps; ++i)
        {
            ASSERT_NEAR(wrapped.left[i], reference.left[i], 1e-4f) << azimuth << " tap " << i;
            ASSERT_NEAR(wrapped.right[i], reference.right[i], 1e-4f) << azimuth << " tap " << i;
        }
    }
}

TEST(HrtfDatabase, RawSetIsTheAlignedSetDelayedByItsOnsets)
{
    for (float azimuth : {270.0f, 235.0f, 60.0f})
    {
        const CopiedPair aligned = copy(timeAligned().lookup(azimuth, 10.0f));
        // The raw set has its delays inside the responses, so the ITD it reports must be 0; a
        // non-zero value would apply the delay twice.
        const HrirPair measured = raw().lookup(azimuth, 10.0f);
        EXPECT_EQ(measured.itdSamples, 0.0f);
        // Each ear's onset is how far its raw response lags the aligned one; their difference is
        // the ITD the aligned set keeps in its column.
        const double leftOnset = double(peakTapIndex(measured.left)) - double(peakTapIndex(aligned.left.data()));
        const double rightOnset = double(peakTapIndex(measured.right)) - double(peakTapIndex(aligned.right.data()));
        EXPECT_GT(leftOnset, 0.0) << azimuth;
        EXPECT_GT(rightOnset, 0.0) << azimuth;
        // A positive ITD means the right ear hears later, so the right onset is the larger. Peaks
        // fall on whole taps while the ITD is fractional, hence the tolerance of 1.5 samples.
        EXPECT_NEAR(rightOnset - leftOnset, aligned.itdSamples, 1.5) << azimuth;
    }
}

TEST(HrtfDatabase, EachThreadBlendsIntoItsOwnBuffers)
{
    HrtfDatabase& database = timeAligned();
    const HrirPair first = database.lookup(90.0f, 0.0f);
    // The ITD is a plain value inside the returned pair, so it survives the second lookup, while
    // the samples behind first.left now belong to azimuth 270.
    const float rightSideItd = first.itdSamples;
    const HrirPair second = database.lookup(270.0f, 0.0f);
    EXPECT_EQ(second.left, first.left); // a thread's next lookup reuses its buffers...
    EXPECT_LT(rightSideItd, 0.0f);
    EXPECT_GT(second.itdSamples, 0.0f); // ...and overwrites them

    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "one scratch record only on a single-core machine";
    // Taken after the second lookup, so it is a tap of the response for 270. The other thread
    // looks up 90, and a shared buffer would replace this tap.
    const float leftTapBefore = first.left[3];
    const float* otherThreadLeft = nullptr;
    // The pointer from the other thread is compared as an address only; the samples behind it must
    // not be read once that thread has ended.
    std::thread other([&] { otherThreadLeft = database.lookup(90.0f, 0.0f).left; });
    other.join();
    EXPECT_NE(otherThreadLeft, first.left);
    EXPECT_EQ(first.left[3], leftTapBefore);
}

TEST(HrtfDatabase, MoreThreadsThanTheHardwareHasNeverShareABuffer)
{
    // A render's pool, the render thread and the message thread can together outnumber the
    // hardware threads. Every thread holds its result while all the others look up, each at a
    // direction of its own; a shared buffer would show another thread's response.
    HrtfDatabase& database = timeAligned();
    // hardware_concurrency may return 0 when the number is unknown, so at least 1 is assumed. With
    // 8 hardware threads this starts 11.
    const std::size_t threadCount = std::max(std::thread::hardware_concurrency(), 1u) + 3;
    // The first barrier makes all results exist at the same time before anyone compares. The
    // second keeps each thread alive until all have compared, so no buffer is released while a
    // check is running.
    std::barrier afterLookup(static_cast<std::ptrdiff_t>(threadCount));
    std::barrier afterCheck(static_cast<std::ptrdiff_t>(threadCount));
    std::vector<const float*> buffers(threadCount);
    // The element type is int because std::vector<bool> packs several flags into one byte, and
    // threads writing neighbouring flags would race. As it stands, each thread writes just its own
    // slot.
    std::vector<int> intact(threadCount, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < threadCount; ++t)
        threads.emplace_back(
            [&, t]
            {
                const float azimuth = 360.0f * static_cast<float>(t) / static_cast<float>(threadCount);
                const HrirPair pair = database.lookup(azimuth, 10.0f);
                const CopiedPair expected = copy(pair);
                buffers[t] = pair.left;
                afterLookup.arrive_and_wait();
                intact[t] = std::equal(expected.left.begin(), expected.left.end(), pair.left) &&
                            std::equal(expected.right.begin(), expected.right.end(), pair.right);
                afterCheck.arrive_and_wait();
            });
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(intact, std::vector<int>(threadCount, 1));
    // Sorting places equal addresses next to each other, so std::unique moves the end forward
    // exactly when two threads had the same buffer.
    std::vector<const float*> distinct = buffers;
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end()) << threadCount << " threads";
}

TEST(HrtfDatabase, OneThreadKeepsSeparateBuffersPerDatabase)
{
    // Two renders in one process each have their own database; a lookup in one must not
    // overwrite the other's result.
    Factory factory;
    HrtfDatabase second(48000.0, HrtfDatasetKind::TimeAligned, factory);
    // This copy is made before the two lookups under test and shows what first must still contain
    // after the second database has been used.
    const CopiedPair expected = copy(timeAligned().lookup(90.0f, 0.0f));
    const HrirPair first = timeAligned().lookup(90.0f, 0.0f);
    const HrirPair other = second.lookup(270.0f, 0.0f);
    EXPECT_NE(other.left, first.left);
    EXPECT_TRUE(std::equal(expected.left.begin(), expected.left.end(), first.left));
}

TEST(HrtfDatabase, LookupAllocatesNothingAfterTheThreadsFirst)
{
    HrtfDatabase& database = timeAligned();
    // The first lookup on this thread may allocate its buffers, so it has to run before the
    // counter is created.
    database.lookup(33.0f, 12.0f);
    const qv::testing::AllocationCounter allocations;
    // The loop takes azimuths from 0 to 366.3, past the full circle, and elevations from -89 to
    // 10, so wrapping and many different triangles are covered.
    for (int i = 0; i < 100; ++i)
        database.lookup(static_cast<float>(i) * 3.7f, static_cast<float>(i % 180) - 89.0f);
    EXPECT_EQ(allocations.count(), 0u);
}

// The response is scaled so that the plain average of the squared bins is 1. Its 129 points are
// the bins of a 256-tap response, 256 / 2 + 1. Asking for no points gives an empty vector.
TEST(HrtfDatabase, DiffuseFieldResponseHasUnitMeanSquare)
{
    const HrtfDatabase& database = timeAligned();
    EXPECT_TRUE(database.getDiffuseFieldResponse(0).empty());

    const std::vector<float> bins = database.getDiffuseFieldResponse(129);
    ASSERT_EQ(bins.size(), 129u);
    double meanSquare = 0.0;
    for (float m : bins)
    {
        EXPECT_GT(m, 0.0f);
        meanSquare += static_cast<double>(m) * m / 129.0;
    }
    EXPECT_NEAR(meanSquare, 1.0, 1e-5);

    // 257 points (a 512-point FFT's bins) fall on every bin and halfway between.
    const std::vector<float> fine = database.getDiffuseFieldResponse(257);
    ASSERT_EQ(fine.size(), 257u);
    for (std::size_t i = 0; i < 129; ++i)
        EXPECT_NEAR(fine[2 * i], bins[i], 1e-6f) << i;
    // Between two bins the value is interpolated linearly: fine[3] is the mean of bins[1] and
    // bins[2].
    for (std::size_t i = 0; i < 128; ++i)
        EXPECT_NEAR(fine[2 * i + 1], 0.5f * (bins[i] + bins[i + 1]), 1e-6f) << i;

    // A single point has no spacing to divide by and must return the lowest bin.
    EXPECT_EQ(database.getDiffuseFieldResponse(1), std::vector<float>{bins[0]});
}

// The two databases keep separate buffers, so the pointers in made still hold after the lookup in
// the other one. Both run the same calculation on the same data, which is why the results are
// compared exactly.
TEST(HrtfDatabase, FactoryBuildsTheTimeAlignedSet)
{
    const auto database = qv::dsp::getDspFactory().createHrtfDatabase(HrtfDatasetKind::TimeAligned);
    const HrirPair made = database->lookup(123.0f, -20.0f);
    const CopiedPair direct = copy(timeAligned().lookup(123.0f, -20.0f));
    EXPECT_EQ(made.itdSamples, direct.itdSamples);
    EXPECT_TRUE(std::equal(made.left, made.left + datasetTaps, direct.left.begin()));
}
