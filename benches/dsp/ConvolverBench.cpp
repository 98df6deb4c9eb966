// Cost of one 256-frame block through the convolution kit for reverb-length responses: the
// partitioned convolver beside the plain uniform form as its baseline. The partitioned form does
// different work on different blocks of its period, and a real-time budget is about the slowest
// block, so the slowest block shape is reported too: for each of 64 block positions the fastest
// time seen (which filters out preemption on a busy machine), then the largest of those.
#include "dsp/convolution/PartitionedConvolver.h"
#include "dsp/convolution/UniformConvolver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr std::size_t blockSize = 256;

std::vector<float> makeResponse(std::size_t length)
{
    std::mt19937 generator(1);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<float> response(length);
    for (std::size_t i = 0; i < length; ++i)
        response[i] = noise(generator) * std::exp(-6.9f * static_cast<float>(i) / static_cast<float>(length));
    return response;
}

template <typename Convolver>
void convolveBlocks(benchmark::State& state)
{
    const std::vector<float> response = makeResponse(static_cast<std::size_t>(state.range(0)));
    Convolver convolver(blockSize);
    convolver.init(blockSize, response.data(), response.size());
    std::vector<float> input(blockSize, 0.25f), output(blockSize);
    std::vector<double> fastestByPosition(64, 1.0e9);
    std::size_t block = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        convolver.process(input.data(), output.data(), blockSize);
        benchmark::DoNotOptimize(output.data());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        double& fastest = fastestByPosition[block++ % fastestByPosition.size()];
        fastest = std::min(fastest, seconds);
    }
    state.counters["slowest_block_us"] = *std::max_element(fastestByPosition.begin(), fastestByPosition.end()) * 1e6;
}

void uniform(benchmark::State& state)
{
    convolveBlocks<qv::dsp::UniformConvolver>(state);
}
void partitioned(benchmark::State& state)
{
    convolveBlocks<qv::dsp::PartitionedConvolver>(state);
}
} // namespace

BENCHMARK(uniform)->Name("Convolver/Uniform")->Arg(115200)->Arg(768000)->Unit(benchmark::kMicrosecond);
BENCHMARK(partitioned)->Name("Convolver/Partitioned")->Arg(115200)->Arg(768000)->Unit(benchmark::kMicrosecond);
