/*
 * Checks that the equalizer turns a diffuse-field response into a set of FIR taps and applies them
 * without shifting the signal in time. A fake database supplies the response as a curve, so each
 * test chooses the shape and, if needed, a wrong length. The equalizer fetches the response while
 * it is constructed, and the tests then read its taps or pass a signal through apply, which works
 * in place and keeps the length.
 */
#include "dsp/hrtf/DiffuseFieldEqualizer.h"
#include "dsp/factory/Factory.h"
#include "dsp/hrtf/IHrtfDatabase.h"

#include "dsp/FilterMeasurements.h"
#include "dsp/SignalFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

namespace qv::dsp
{
namespace
{

/** A database whose diffuse-field response is a chosen curve over 0..1 of the Nyquist frequency. */
class FakeHrtfDatabase final : public IHrtfDatabase
{
public:
    explicit FakeHrtfDatabase(std::function<float(float)> curve, std::size_t dropValues = 0)
        : curve(std::move(curve)),
          dropValues(dropValues)
    {
    }

    // The head responses stay empty because the fake gives a shape to the diffuse-field response
    // alone.
    HrirPair lookup(float, float) override { return {}; }

    std::vector<float> getDiffuseFieldResponse(std::size_t pointCount) const override
    {
        // The count is recorded so that a test can see how many points were asked for; the member
        // is mutable because this method is const.
        requestedPoints = pointCount;
        std::vector<float> values;
        // Point i sits at i / (pointCount - 1), so the first is 0 and the last is exactly 1; a
        // single point is placed at 0 to avoid dividing by zero. Adding dropValues to i, instead
        // of subtracting it from the count, avoids unsigned wrap-around when it is the larger one.
        for (std::size_t i = 0; i + dropValues < pointCount; ++i)
            values.push_back(curve(pointCount > 1 ? static_cast<float>(i) / static_cast<float>(pointCount - 1) : 0.0f));
        return values;
    }

    mutable std::size_t requestedPoints = 0;

private:
    std::function<float(float)> curve;
    std::size_t dropValues;
};

float flat(float)
{
    return 1.0f;
}

TEST(DiffuseFieldEqualizer, FlatResponseGivesACentredUnitImpulseThatKeepsTheSignalAligned)
{
    FakeHrtfDatabase database(flat);
    auto equalizer = Factory().createDiffuseFieldEqualizer(database, 512);
    // A 512-point real spectrum has 512 / 2 + 1 = 257 bins, from zero to the Nyquist frequency
    // inclusive.
    EXPECT_EQ(database.requestedPoints, 257u);
    std::vector<float> signal = testing::makeSine(440.0f, 2000);
    const std::vector<float> original = signal;
    equalizer->apply(signal);
    ASSERT_EQ(signal.size(), original.size());
    for (std::size_t i = 0; i < signal.size(); ++i)
        ASSERT_NEAR(signal[i], original[i], 1e-4f) << i;
}

TEST(DiffuseFieldEqualizer, TapsHaveUnitEnergyAndFollowTheResponse)
{
    // A response falling towards high frequencies must pass a low tone and damp a high one.
    FakeHrtfDatabase database([](float f) { return 1.0f / (1.0f + 9.0f * f); });
    DiffuseFieldEqualizer equalizer(database, 512, getDspFactory());
    const std::vector<float>& taps = equalizer.getTaps();
    ASSERT_EQ(taps.size(), 512u);
    // The double 0.0 as start value makes the sum accumulate in double.
    const double energy = std::inner_product(taps.begin(), taps.end(), taps.begin(), 0.0);
    EXPECT_NEAR(energy, 1.0, 1e-5);
    EXPECT_EQ(taps.front(), 0.0f); // Hann-windowed ends

    auto gainAt = [&](float frequency)
    {
        std::vector<float> tone = testing::makeSine(frequency, 8000);
        const double before = testing::settledRms(tone);
        equalizer.apply(tone);
        return testing::settledRms(tone) / before;
    };
    // The curve falls from 1 to 0.1 across the band; a required ratio of 4 leaves room for the
    // smoothing by the window.
    EXPECT_GT(gainAt(200.0f), 4.0 * gainAt(20000.0f));
}

TEST(DiffuseFieldEqualizer, WrongLengthResponseLeavesTheFilterEmptyAndSignalsUnchanged)
{
    // Dropping one value returns 256 points where 257 were requested. The filter then stays empty,
    // and apply must act as a pass-through.
    FakeHrtfDatabase database(flat, 1);
    DiffuseFieldEqualizer equalizer(database, 512, getDspFactory());
    EXPECT_TRUE(equalizer.getTaps().empty());
    std::vector<float> signal = {1.0f, -2.0f, 3.0f};
    equalizer.apply(signal);
    EXPECT_EQ(signal, (std::vector<float>{1.0f, -2.0f, 3.0f}));
}

TEST(DiffuseFieldEqualizer, EmptyAndOneSampleSignals)
{
    FakeHrtfDatabase database([](float f) { return 1.0f + f; });
    DiffuseFieldEqualizer equalizer(database, 64, getDspFactory());
    std::vector<float> empty;
    equalizer.apply(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<float> one = {2.0f};
    equalizer.apply(one);
    ASSERT_EQ(one.size(), 1u);
    // With the centre delay removed, output 0 of a one-sample signal meets just the middle tap, 64
    // / 2 = 32.
    EXPECT_NEAR(one[0], 2.0f * equalizer.getTaps()[32], 1e-6f);
}

TEST(DiffuseFieldEqualizer, ApplyEqualsTheDelayCompensatedDirectSum)
{
    FakeHrtfDatabase database([](float f) { return 0.2f + std::abs(std::sin(7.0f * f)); });
    DiffuseFieldEqualizer equalizer(database, 512, getDspFactory());
    const std::vector<float>& h = equalizer.getTaps();
    // The lengths cover a single sample, signals shorter than the 512 taps and one several times
    // longer.
    for (std::size_t length : {1u, 100u, 511u, 3000u})
    {
        SCOPED_TRACE(length);
        std::vector<float> signal = testing::makeNoise(length, 12);
        const std::vector<float> original = signal;
        equalizer.apply(signal);
        ASSERT_EQ(signal.size(), length);
        const long centre = static_cast<long>(h.size() / 2);
        for (long i = 0; i < static_cast<long>(length); ++i)
        {
            double expected = 0.0;
            for (long j = 0; j < static_cast<long>(h.size()); ++j)
            {
                // Output i is the sum of h[j] * x[i + 256 - j], with samples outside the signal
                // counted as zero. Signed arithmetic is needed because the index goes negative:
                // for i = 0 it does so from j = 257 on.
                const long index = i + centre - j;
                if (index >= 0 && index < static_cast<long>(length))
                    expected +=
                        static_cast<double>(h[static_cast<std::size_t>(j)]) * original[static_cast<std::size_t>(index)];
            }
            ASSERT_NEAR(signal[static_cast<std::size_t>(i)], expected, 1e-5) << "sample " << i;
        }
    }
}

} // namespace
} // namespace qv::dsp
