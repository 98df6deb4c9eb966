#include "dsp/filters/WindowedSincShift.h"
#include "dsp/SignalFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>
#include <vector>

namespace qv::dsp
{
namespace
{
constexpr std::size_t shiftLength = 256;

std::vector<float> shifted(const std::vector<float>& in, float delaySamples)
{
    std::vector<float> out(in.size(), -1.0f); // every sample must be written
    WindowedSincShift(delaySamples).apply(in.data(), out.data(), in.size());
    return out;
}

TEST(WindowedSincShift, WholeDelaysMoveTheResponseExactly)
{
    struct Case
    {
        float delaySamples;
        std::size_t expectedShift;
    };
    const Case cases[] = {{0.0f, 0},
                          {1.0f, 1},
                          {8.0f, 8},
                          {255.0f, 255},
                          {256.0f, 256},
                          {5000.0f, 5000},
                          {-3.0f, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {-std::numeric_limits<float>::infinity(), 0}};
    const std::vector<float> in = testing::makeNoise(shiftLength, 4);
    for (const Case& c : cases)
    {
        const std::vector<float> out = shifted(in, c.delaySamples);
        for (std::size_t n = 0; n < shiftLength; ++n)
            ASSERT_EQ(out[n], n >= c.expectedShift ? in[n - c.expectedShift] : 0.0f)
                << "delay " << c.delaySamples << ", sample " << n;
    }
}

TEST(WindowedSincShift, FractionsAreFlatAndOnTimeUpTo18Kilohertz)
{
    // A click shifted by 8 samples and a fraction: within 0.05 dB of unity gain and 0.003
    // samples of the delay at every frequency up to 18 kHz, for fractions all round the sample.
    constexpr std::size_t clickAt = 20;
    std::vector<float> click(shiftLength, 0.0f);
    click[clickAt] = 1.0f;
    for (const float fraction : {0.001f, 0.125f, 0.25f, 0.5f, 0.7f, 0.999f})
    {
        const std::vector<float> out = shifted(click, 8.0f + fraction);
        for (const double hz : {100.0, 1000.0, 4000.0, 8000.0, 12000.0, 16000.0, 18000.0})
        {
            const std::complex<double> response = testing::toneResponse(out, hz);
            const double omega = 2.0 * 3.141592653589793 * hz / 48000.0;
            const double delay = -std::arg(response * std::polar(1.0, omega * (clickAt + 8.0 + fraction))) / omega;
            EXPECT_NEAR(20.0 * std::log10(std::abs(response)), 0.0, 0.05)
                << "fraction " << fraction << ", " << hz << " Hz";
            EXPECT_NEAR(delay, 0.0, 0.003) << "fraction " << fraction << ", " << hz << " Hz";
        }
    }
}

TEST(WindowedSincShift, MatchesTheWindowedSincSummedAsDefined)
{
    // Responses that end in silence (which the shift skips), that sound to their last sample or
    // only at their ends, against the sum written out, for delays that lose taps at the start,
    // keep all of them, or move most of the response past its end.
    std::vector<float> endsEarly = testing::makeNoise(shiftLength, 5);
    std::fill(endsEarly.begin() + 130, endsEarly.end(), 0.0f);
    std::vector<float> soundsThroughout = testing::makeNoise(shiftLength, 6);
    std::vector<float> onlyTheEnds(shiftLength, 0.0f);
    onlyTheEnds.front() = 1.0f;
    onlyTheEnds.back() = -0.5f;
    for (const std::vector<float>* in : {&endsEarly, &soundsThroughout, &onlyTheEnds})
        for (const float delay : {0.5f, 3.25f, 7.0f, 7.5f, 8.9f, 9.999f, 200.5f, 260.5f})
        {
            const std::vector<float> out = shifted(*in, delay);
            const std::vector<float> expected = testing::windowedSincShifted(in->data(), in->size(), delay);
            EXPECT_LT(testing::maxAbsDifference(out, expected), 1e-6 * testing::peakOf(*in)) << "delay " << delay;
        }
}

} // namespace
} // namespace qv::dsp
