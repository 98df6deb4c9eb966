#include "dsp/filters/WindowedSincDelayLine.h"
#include "dsp/LiteralVirtualSource.h"
#include "dsp/SignalFixtures.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace qv::dsp
{
namespace
{
using Ramp = WindowedSincDelayLine::Ramp;

// Block b's delay and gain; each block ramps to them from the block before (the first block
// holds them).
struct Drive
{
    std::function<float(std::size_t)> delay;
    std::function<float(std::size_t)> gain = [](std::size_t) { return 1.0f; };
};

/** The signal (whole blocks of blockSize) through a line, block by block as the drive says. */
std::vector<float> run(WindowedSincDelayLine& line, const std::vector<float>& signal, std::size_t blockSize,
                       const Drive& drive)
{
    std::vector<float> out(signal.size(), 0.0f);
    float lastDelay = drive.delay(0), lastGain = drive.gain(0);
    for (std::size_t b = 0; (b + 1) * blockSize <= signal.size(); ++b)
    {
        const float delay = drive.delay(b), gain = drive.gain(b);
        line.process(signal.data() + b * blockSize, {lastDelay, delay}, {lastGain, gain}, out.data() + b * blockSize);
        lastDelay = delay;
        lastGain = gain;
    }
    return out;
}

std::vector<float> sine(double hz, std::size_t length)
{
    std::vector<float> samples(length);
    for (std::size_t i = 0; i < length; ++i)
        samples[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / 48000.0));
    return samples;
}

TEST(WindowedSincDelayLine, WholeDelaysReadTheSampleWrittenThatManySamplesBefore)
{
    // Past the ring's end many times over (it holds 512 samples here), and clamped to the
    // shortest delay the taps allow and to the longest.
    constexpr std::size_t blockSize = 64;
    constexpr float longest = 400.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float delay;
        std::size_t expectedSamples;
    };
    const Case cases[] = {{5.0f, 5},  {6.0f, 6}, {37.0f, 37}, {400.0f, 400}, {0.0f, 5},     {3.5f, 5},
                          {-2.0f, 5}, {nan, 5},  {inf, 5},    {-inf, 5},     {401.0f, 400}, {1e9f, 400}};
    const std::vector<float> signal = testing::makeNoise(50 * blockSize, 1);
    for (const Case& c : cases)
    {
        WindowedSincDelayLine line(longest, blockSize);
        const std::vector<float> out = run(line, signal, blockSize, {[&](std::size_t) { return c.delay; }});
        for (std::size_t i = 0; i < signal.size(); ++i)
            ASSERT_EQ(out[i], i >= c.expectedSamples ? signal[i - c.expectedSamples] : 0.0f)
                << "delay " << c.delay << ", sample " << i;
    }
}

TEST(WindowedSincDelayLine, FractionsAreFlatAndOnTimeUpTo17Kilohertz)
{
    // A click read at a steady fraction, on the table's fractions and between them: within
    // 0.07 dB of unity gain and 0.005 samples of the delay up to 17 kHz, 0.2 dB at 18 kHz.
    constexpr std::size_t blockSize = 256;
    std::vector<float> click(2 * blockSize, 0.0f);
    click[0] = 1.0f;
    for (const float fraction : {0.03f, 0.25f, 0.5f, 0.53125f, 0.7f, 0.97f})
    {
        WindowedSincDelayLine line(1000.0f, blockSize);
        const float delay = 20.0f + fraction;
        const std::vector<float> out = run(line, click, blockSize, {[&](std::size_t) { return delay; }});
        for (const double hz : {100.0, 1000.0, 4000.0, 8000.0, 12000.0, 16000.0, 17000.0, 18000.0})
        {
            const std::complex<double> response = testing::toneResponse(out, hz);
            const double omega = 2.0 * std::numbers::pi * hz / 48000.0;
            const double late = -std::arg(response * std::polar(1.0, omega * static_cast<double>(delay))) / omega;
            const std::string label = "fraction " + std::to_string(fraction) + ", " + std::to_string(hz) + " Hz";
            EXPECT_NEAR(20.0 * std::log10(std::abs(response)), 0.0, hz > 17000.0 ? 0.2 : 0.07) << label;
            EXPECT_NEAR(late, 0.0, 0.005) << label;
        }
    }
}

TEST(WindowedSincDelayLine, ASweepingDelayKeepsTheTrebleOfATone)
{
    // A 16 kHz tone read at a delay sweeping through the fractions, slowly (a quarter sample a
    // block, read in stretches) and fast (nine samples a block, read sample by sample): every
    // block keeps the tone's level, where a four-point read would dip by up to 3.3 dB each time
    // the delay passed half a sample.
    constexpr std::size_t blockSize = 256;
    constexpr std::size_t blocks = 40;
    const std::vector<float> tone = sine(16000.0, blocks * blockSize);
    for (const float perBlock : {0.25f, 9.0f})
    {
        WindowedSincDelayLine line(1000.0f, blockSize);
        const std::vector<float> out =
            run(line, tone, blockSize, {[&](std::size_t b) { return 20.0f + perBlock * static_cast<float>(b); }});
        for (std::size_t b = 2; b < blocks; ++b)
        {
            double squares = 0.0;
            for (std::size_t i = b * blockSize; i < (b + 1) * blockSize; ++i)
                squares += static_cast<double>(out[i]) * out[i];
            const double levelDb = 10.0 * std::log10(squares / blockSize / 0.5);
            ASSERT_NEAR(levelDb, 0.0, 0.1) << perBlock << " samples a block, block " << b;
        }
    }
}

TEST(WindowedSincDelayLine, MatchesTheLiteralRead)
{
    // Every way a block's reads are taken (steady, in stretches, sample by sample, clamped at
    // either end or past the ring's end), with the gain ramping too, against each read's taps
    // worked out on their own.
    constexpr float longest = 300.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        std::size_t blockSize;
        std::function<float(std::size_t)> delay;
    };
    const Case cases[] = {
        {"steady", 256, [](std::size_t) { return 40.37f; }},
        {"slow", 256, [](std::size_t b) { return 30.0f + 0.61f * static_cast<float>(b); }},
        {"slowly back", 64, [](std::size_t b) { return 90.0f - 0.23f * static_cast<float>(b); }},
        {"fast", 256, [](std::size_t b) { return 20.0f + 11.3f * static_cast<float>(b % 20); }},
        {"through both ends", 256, [](std::size_t b) { return b % 2 == 0 ? 2.0f : 350.0f; }},
        {"not a number", 64, [&](std::size_t b) { return b % 3 == 1 ? nan : 50.5f; }},
    };
    for (const Case& c : cases)
    {
        const std::vector<float> signal = testing::makeNoise(30 * c.blockSize, 2);
        WindowedSincDelayLine line(longest, c.blockSize);
        const Drive drive{c.delay, [](std::size_t b) { return 0.5f + 0.1f * static_cast<float>(b % 7); }};
        const std::vector<float> out = run(line, signal, c.blockSize, drive);

        testing::LiteralSincLine literal(longest);
        float lastDelay = drive.delay(0), lastGain = drive.gain(0);
        double worst = 0.0;
        for (std::size_t i = 0; i < signal.size(); ++i)
        {
            const std::size_t b = i / c.blockSize;
            const float position = static_cast<float>(i % c.blockSize) / static_cast<float>(c.blockSize);
            if (i % c.blockSize == 0 && b > 0)
            {
                lastDelay = drive.delay(b - 1);
                lastGain = drive.gain(b - 1);
            }
            literal.write(signal[i]);
            const double read = literal.read(lastDelay + position * (drive.delay(b) - lastDelay));
            const double want = (lastGain + position * (drive.gain(b) - lastGain)) * read;
            worst = std::max(worst, std::abs(out[i] - want));
        }
        EXPECT_LT(worst, 2e-6) << c.name;
    }
}

TEST(WindowedSincDelayLine, ReadsFromTheMemoryItIsHandedAndAllocatesNothingThen)
{
    constexpr std::size_t blockSize = 256;
    const std::vector<float> signal = testing::makeNoise(4 * blockSize, 3);
    std::vector<float> memory(WindowedSincDelayLine::memoryFloats(2000.0f, blockSize), 0.0f);
    WindowedSincDelayLine handed(2000.0f, blockSize);
    handed.useMemory(memory.data());
    WindowedSincDelayLine own(2000.0f, blockSize);
    std::vector<float> fromHanded(blockSize, 0.0f), fromOwn(blockSize, 0.0f);
    own.process(signal.data(), {30.5f, 30.5f}, {1.0f, 1.0f}, fromOwn.data()); // allocates its memory

    qv::testing::AllocationCounter counter;
    for (std::size_t b = 0; b < 4; ++b)
    {
        std::fill(fromHanded.begin(), fromHanded.end(), 0.0f);
        handed.process(signal.data() + b * blockSize, {30.5f, 31.5f}, {1.0f, 1.0f}, fromHanded.data());
        if (b > 0)
            own.process(signal.data() + b * blockSize, {30.5f, 31.5f}, {1.0f, 1.0f}, fromOwn.data());
    }
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_NE(testing::peakOf(memory), 0.0) << "the samples went into the memory handed over";
}

} // namespace
} // namespace qv::dsp
