// One 256-sample block of the gliding-response convolution that every virtual source runs per ear
// (up to 128 image sources per block in a render): the processor beside the literal algorithm
// (an interpolated response per input sample, N^2 multiply-adds) as baseline.
#include "dsp/factory/Factory.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
constexpr std::size_t n = 256;

std::vector<float> noise(unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> distribution(-1.0f, 1.0f);
    std::vector<float> samples(n);
    for (float& sample : samples)
        sample = distribution(generator);
    return samples;
}

void literal(const std::vector<float>& x, const std::vector<float>& oldH, const std::vector<float>& newH,
             std::vector<float>& h, std::vector<float>& out)
{
    std::fill(out.begin(), out.end(), 0.0f);
    for (std::size_t i = 0; i < n; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        for (std::size_t j = 0; j < n; ++j)
            h[j] = (1.0f - t) * oldH[j] + t * newH[j];
        for (std::size_t j = 0; j < n; ++j)
            out[i + j] += x[i] * h[j];
    }
}

void literalForm(benchmark::State& state)
{
    std::vector<float> x = noise(1), oldH = noise(2), newH = noise(3), h(n), out(2 * n - 1);
    for (auto _ : state)
    {
        literal(x, oldH, newH, h, out);
        benchmark::DoNotOptimize(out.data());
    }
}

void processor(benchmark::State& state)
{
    auto smooth = qv::dsp::Factory().createSmoothConvolutionProcessor(n);
    std::vector<float> x = noise(1);
    std::vector<std::vector<float>> responses = {noise(2), noise(3)};
    std::size_t newest = 1;
    for (auto _ : state)
    {
        // As in a virtual source: each block's new response is the next block's old one.
        qv::dsp::BufferView view;
        view.channels = {x.data(), responses[1 - newest].data(), responses[newest].data()};
        view.numChannels = 3;
        view.numFrames = n;
        benchmark::DoNotOptimize(smooth->process(view).channels[0]);
        newest = 1 - newest;
        responses[newest][0] += 1e-3f;
    }
}
} // namespace

BENCHMARK(literalForm)->Name("SmoothConvolution/Literal")->Unit(benchmark::kMicrosecond);
BENCHMARK(processor)->Name("SmoothConvolution/Processor")->Unit(benchmark::kMicrosecond);
