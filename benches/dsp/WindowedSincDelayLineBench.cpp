// One ear's delay line for one 256-sample block, as every binaural source reads it after its
// convolution: the windowed-sinc line beside the four-point DelayLineProcessor reading the same
// ramps (baseline), for a source held still, one moving at a walking pace (0.6 samples a block,
// read in stretches that share their taps) and one rushing past (11 samples a block, each read
// with its own taps, four side by side).
#include "dsp/factory/Factory.h"
#include "dsp/filters/DelayLineProcessor.h"
#include "dsp/filters/WindowedSincDelayLine.h"
#include "dsp/sources/BinauralSourceControl.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

namespace
{
constexpr std::size_t blockSize = 256;
constexpr float maximumDelaySamples = qv::dsp::BinauralSourceControl::maximumDelaySamples;

std::vector<float> noise()
{
    std::mt19937 generator(5);
    std::uniform_real_distribution<float> distribution(-1.0f, 1.0f);
    std::vector<float> samples(blockSize);
    for (float& sample : samples)
        sample = distribution(generator);
    return samples;
}

// The delay of block b: 300 samples moving by perBlock a block, back and forth over 40 blocks.
float delayAt(std::size_t b, float perBlock)
{
    const auto step = static_cast<float>(b % 80 < 40 ? b % 40 : 40 - b % 40);
    return 300.0f + perBlock * step;
}

void windowedSinc(benchmark::State& state, float perBlock)
{
    qv::dsp::WindowedSincDelayLine line(maximumDelaySamples, blockSize);
    const std::vector<float> block = noise();
    std::vector<float> sum(blockSize, 0.0f);
    std::size_t b = 0;
    float last = delayAt(0, perBlock);
    for (auto _ : state)
    {
        const float delay = delayAt(++b, perBlock);
        line.process(block.data(), {last, delay}, {1.0f, 1.0f}, sum.data());
        last = delay;
        benchmark::DoNotOptimize(sum.data());
        benchmark::ClobberMemory();
    }
}

void fourPoint(benchmark::State& state, float perBlock)
{
    qv::dsp::DelayLineProcessor line(48000.0f, std::chrono::duration<double>(maximumDelaySamples / 48000.0f));
    std::vector<float> block = noise();
    std::vector<float> delaysMs(blockSize);
    std::size_t b = 0;
    float last = delayAt(0, perBlock);
    for (auto _ : state)
    {
        const float delay = delayAt(++b, perBlock);
        for (std::size_t i = 0; i < blockSize; ++i)
            delaysMs[i] = (last + static_cast<float>(i) / blockSize * (delay - last)) / 48.0f;
        last = delay;
        qv::dsp::BufferView view;
        view.channels[0] = block.data();
        view.channels[1] = delaysMs.data();
        view.numChannels = 2;
        view.numFrames = blockSize;
        benchmark::DoNotOptimize(line.process(view).channels[0]);
    }
}
} // namespace

BENCHMARK_CAPTURE(fourPoint, Still, 0.0f)->Name("DelayLine/FourPoint/Still");
BENCHMARK_CAPTURE(fourPoint, Walking, 0.6f)->Name("DelayLine/FourPoint/Walking");
BENCHMARK_CAPTURE(fourPoint, Rushing, 11.0f)->Name("DelayLine/FourPoint/Rushing");
BENCHMARK_CAPTURE(windowedSinc, Still, 0.0f)->Name("DelayLine/WindowedSinc/Still");
BENCHMARK_CAPTURE(windowedSinc, Walking, 0.6f)->Name("DelayLine/WindowedSinc/Walking");
BENCHMARK_CAPTURE(windowedSinc, Rushing, 11.0f)->Name("DelayLine/WindowedSinc/Rushing");
