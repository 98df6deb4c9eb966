/*
 * Compares the block-based peak search with a simple loop over the same samples. Random ranges
 * over clips of many lengths look for errors at block borders, and hand-made clips cover a lone
 * spike, NaN samples and ranges that are empty or run past the end. The summary is built from the
 * samples, and each query is given them again.
 */
#include "uicore/waveform/PeakSummary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
using qv::uicore::PeakSummary;

// The reference answer. A NaN never compares greater than the peak, so it is skipped; an end past
// the clip is cut off, and an empty range gives 0.
float plainScan(const std::vector<float>& samples, std::size_t begin, std::size_t end)
{
    float peak = 0.0f;
    for (auto j = begin; j < end && j < samples.size(); ++j)
        if (std::abs(samples[j]) > peak)
            peak = std::abs(samples[j]);
    return peak;
}

// A fixed seed gives the same samples on each run, so a failure can be repeated.
std::vector<float> noise(std::size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> level(-1.0f, 1.0f);
    std::vector<float> samples(n);
    for (auto& s : samples)
        s = level(random);
    return samples;
}

// Lengths around every block boundary of the first two levels, and one with several levels.
TEST(PeakSummary, MatchesPlainScanForEveryKindOfRange)
{
    for (const std::size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 255u, 256u, 257u, 4097u, 100003u})
    {
        const auto samples = noise(n, static_cast<unsigned>(n) + 1u);
        const PeakSummary summary(samples);
        std::mt19937 random(7);
        // Both limits are included, so a range may end at n or be empty when the two picks are
        // equal. For n = 0 it can pick nothing but 0.
        std::uniform_int_distribution<std::size_t> pick(0, n);
        for (int trial = 0; trial < 400; ++trial)
        {
            auto a = pick(random);
            auto b = pick(random);
            if (a > b)
                std::swap(a, b);
            // Exact equality is right here, because both sides return the magnitude of an existing
            // sample without further arithmetic.
            ASSERT_EQ(summary.maxAbs(samples, a, b), plainScan(samples, a, b))
                << "n " << n << " [" << a << ", " << b << ")";
        }
        EXPECT_EQ(summary.maxAbs(samples, 0, n), plainScan(samples, 0, n)) << "whole clip of " << n;
    }
}

TEST(PeakSummary, FindsALoneSpikeDeepInALongClip)
{
    std::vector<float> samples(1'000'000, 0.01f);
    samples[654'321] = -0.9f;
    const PeakSummary summary(samples);
    EXPECT_GE(summary.levelCount(), 3u);
    EXPECT_FLOAT_EQ(summary.maxAbs(samples, 600'000, 700'000), 0.9f);
    // Starts one sample after the spike, inside the same run of 16 (654320 to 654335). Taking that
    // whole block's peak would wrongly give 0.9.
    EXPECT_FLOAT_EQ(summary.maxAbs(samples, 654'322, 1'000'000), 0.01f);
    EXPECT_FLOAT_EQ(summary.maxAbs(samples, 654'321, 654'322), 0.9f);
}

TEST(PeakSummary, IgnoresNaNAndClampsTheEnd)
{
    std::vector<float> samples(5000, 0.25f);
    samples[100] = std::numeric_limits<float>::quiet_NaN();
    samples[4000] = -0.5f;
    const PeakSummary summary(samples);
    EXPECT_FLOAT_EQ(summary.maxAbs(samples, 0, 1000), 0.25f);
    // The end lies far beyond the 5000 samples, and the peak comes from the -0.5 at index 4000.
    EXPECT_FLOAT_EQ(summary.maxAbs(samples, 0, 999'999), 0.5f);
    EXPECT_EQ(summary.maxAbs(samples, 300, 300), 0.0f);
}
} // namespace
