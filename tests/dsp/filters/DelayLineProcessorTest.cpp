#include "dsp/filters/DelayLineProcessor.h"
#include "dsp/factory/Factory.h"

#include "dsp/SignalFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

namespace qv::dsp
{
namespace
{
using testing::makeNoise;

// At 1000 Hz a millisecond is one sample, so integer delays are exact in the delay channel.
constexpr float oneSamplePerMs = 1000.0f;

/** Feeds the signal in blocks of blockSize with the given delay (ms) for every sample. */
std::vector<float> runDelay(IProcessor& line, std::vector<float> signal, const std::vector<float>& delaysMs,
                            std::size_t blockSize)
{
    std::vector<float> delays = delaysMs;
    std::vector<float> out;
    for (std::size_t start = 0; start < signal.size(); start += blockSize)
    {
        const std::size_t frames = std::min(blockSize, signal.size() - start);
        BufferView view;
        view.channels = {signal.data() + start, delays.data() + start};
        view.numChannels = 2;
        view.numFrames = frames;
        const BufferView result = line.process(view);
        EXPECT_EQ(result.numChannels, 1u);
        EXPECT_EQ(result.numFrames, frames);
        out.insert(out.end(), result.channels[0], result.channels[0] + frames);
    }
    return out;
}

/** The sample written k samples before sample i, or 0 before the signal began. */
float writtenBefore(const std::vector<float>& signal, std::size_t i, std::size_t k)
{
    return i >= k ? signal[i - k] : 0.0f;
}

TEST(DelayLineProcessor, IntegerDelayReturnsTheSampleWrittenThatManySamplesBefore)
{
    const std::vector<float> signal = makeNoise(700, 1);
    for (std::size_t k : {0u, 1u, 2u, 37u, 300u})
    {
        auto line = Factory().createDelayLineProcessor(oneSamplePerMs, std::chrono::duration<double>(0.4));
        // Odd block lengths: the history must carry across calls.
        const std::vector<float> out =
            runDelay(*line, signal, std::vector<float>(signal.size(), static_cast<float>(k)), 97);
        for (std::size_t i = 0; i < signal.size(); ++i)
            ASSERT_EQ(out[i], writtenBefore(signal, i, k)) << "delay " << k << ", sample " << i;
    }
}

TEST(DelayLineProcessor, MillisecondsAreConvertedAtTheLinesRate)
{
    // 10 ms at 48 kHz is 480 samples.
    const std::vector<float> signal = makeNoise(1200, 2);
    auto line = Factory().createDelayLineProcessor(48000.0f, std::chrono::duration<double>(0.02));
    const std::vector<float> out = runDelay(*line, signal, std::vector<float>(signal.size(), 10.0f), 256);
    for (std::size_t i = 0; i < signal.size(); ++i)
        ASSERT_NEAR(out[i], writtenBefore(signal, i, 480), 1e-5f) << i;
}

TEST(DelayLineProcessor, FractionalDelayFollowsASmoothSignal)
{
    // A slow sine read between samples, with the delay sweeping: cubic interpolation is far better
    // than the 1e-2 error of a nearest-sample read at this frequency.
    const std::size_t length = 2000;
    const double omega = 2.0 * 3.141592653589793 * 0.01;
    std::vector<float> signal(length), delays(length);
    for (std::size_t i = 0; i < length; ++i)
    {
        signal[i] = static_cast<float>(std::sin(omega * static_cast<double>(i)));
        delays[i] = 20.0f + 15.0f * static_cast<float>(i) / static_cast<float>(length);
    }
    auto line = Factory().createDelayLineProcessor(oneSamplePerMs, std::chrono::duration<double>(0.1));
    const std::vector<float> out = runDelay(*line, signal, delays, 256);
    for (std::size_t i = 100; i < length; ++i)
        ASSERT_NEAR(out[i], std::sin(omega * (static_cast<double>(i) - delays[i])), 2e-5) << i;
}

TEST(DelayLineProcessor, OutOfRangeDelaysAreClamped)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float delayMs;
        std::size_t expectedSamples;
    };
    // The maximum is 50 samples; the signal is longer than the ring so the wrap is exercised.
    const Case cases[] = {{-3.0f, 0}, {nan, 0}, {inf, 0}, {-inf, 0}, {50.0f, 50}, {51.5f, 50}, {1e9f, 50}};
    const std::vector<float> signal = makeNoise(300, 3);
    for (const Case& c : cases)
    {
        auto line = Factory().createDelayLineProcessor(oneSamplePerMs, std::chrono::duration<double>(0.05));
        const std::vector<float> out = runDelay(*line, signal, std::vector<float>(signal.size(), c.delayMs), 64);
        for (std::size_t i = 0; i < signal.size(); ++i)
            ASSERT_EQ(out[i], writtenBefore(signal, i, c.expectedSamples)) << "delay " << c.delayMs << " ms, " << i;
    }
}

} // namespace
} // namespace qv::dsp
