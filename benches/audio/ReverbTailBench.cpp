#include "audio/reverb/ReverbTailKernelBuilder.h"
#include "audio/reverb/ReverbTailProcessor.h"
#include "dsp/factory/Factory.h"
#include "dsp/reverb/IReverbTailProcessor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

// The audio thread has 256 / 48000 s = 5.33 ms per block for everything; the figures below are read
// against that budget.
namespace
{
using namespace qv;

constexpr std::size_t kBlock = 256;

struct StereoBlock
{
    std::vector<float> left = std::vector<float>(kBlock);
    std::vector<float> right = std::vector<float>(kBlock);
    std::size_t frame = 0;

    dsp::BufferView next()
    {
        for (std::size_t i = 0; i < kBlock; ++i, ++frame)
            left[i] = right[i] = static_cast<float>(0.3 * std::sin(0.05 * static_cast<double>(frame)));
        dsp::BufferView view;
        view.channels[0] = left.data();
        view.channels[1] = right.data();
        view.numChannels = 2;
        view.numFrames = kBlock;
        return view;
    }
};

float rt60Of(const benchmark::State& state)
{
    return static_cast<float>(state.range(0)) / 1000.0f;
}

// What regenerating on the audio thread would cost: the block right after an RT60 change of the
// self-regenerating library tail (generation, level, convolver loading and the block itself).
void BM_ReverbRegenerationInsideProcess(benchmark::State& state)
{
    dsp::Factory factory;
    auto tail = factory.createReverbTailProcessor(2, kBlock, 48000.0f);
    StereoBlock input;
    for (auto _ : state)
    {
        tail->setRt60(std::chrono::duration<float>(rt60Of(state)));
        benchmark::DoNotOptimize(tail->process(input.next()));
    }
}
BENCHMARK(BM_ReverbRegenerationInsideProcess)
    ->Arg(100)
    ->Arg(1500)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// The same work as the live reverb's regeneration thread does it: one kernel per change, built in
// the kernel the audio thread gave back last time.
void BM_ReverbKernelBuildOffThread(benchmark::State& state)
{
    dsp::Factory factory;
    orvela::audio::ReverbTailKernelBuilder builder(2, kBlock, 48000.0f, factory);
    orvela::audio::ReverbTailSettings settings;
    settings.rt60Seconds = rt60Of(state);
    std::unique_ptr<orvela::audio::ReverbTailKernel> kernel = builder.build(settings);
    for (auto _ : state)
    {
        kernel = builder.build(settings, std::move(kernel));
        benchmark::DoNotOptimize(kernel.get());
    }
}
BENCHMARK(BM_ReverbKernelBuildOffThread)->Arg(100)->Arg(1500)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(4);

// What the audio thread pays for a block in which a reverb command arrives: posting the request,
// and once in a while the one-block crossfade to the kernel that came back.
void BM_LiveReverbBlockWithChange(benchmark::State& state)
{
    dsp::Factory factory;
    orvela::audio::ReverbTailProcessor reverb(48000.0f, kBlock, factory);
    StereoBlock input;
    float rt60 = rt60Of(state);
    for (auto _ : state)
    {
        rt60 = rt60 == rt60Of(state) ? rt60Of(state) * 0.9f : rt60Of(state);
        reverb.setRt60(rt60);
        benchmark::DoNotOptimize(reverb.process(input.next()));
    }
}
BENCHMARK(BM_LiveReverbBlockWithChange)->Arg(100)->Arg(1500)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Steady state: one 256-frame stereo block of the live reverb.
void BM_LiveReverbBlock(benchmark::State& state)
{
    dsp::Factory factory;
    orvela::audio::ReverbTailProcessor reverb(48000.0f, kBlock, factory);
    reverb.setRt60(rt60Of(state));
    reverb.prepare(48000.0f, kBlock, factory); // builds the responses for this RT60 right away
    StereoBlock input;
    for (auto _ : state)
        benchmark::DoNotOptimize(reverb.process(input.next()));
}
BENCHMARK(BM_LiveReverbBlock)->Arg(1500)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Baseline for the block: the literal time-domain convolution of one stereo block with two
// responses of the same length (1.6 x RT60 at 48 kHz), with the input history it needs.
void BM_DirectConvolutionBlockBaseline(benchmark::State& state)
{
    const std::size_t taps = static_cast<std::size_t>(std::lround(48000.0 * 1.6 * rt60Of(state)));
    std::vector<float> response(taps);
    for (std::size_t i = 0; i < taps; ++i)
        response[i] = static_cast<float>(std::exp(-6.9 * static_cast<double>(i) / taps) * std::sin(1.3 * i));
    std::vector<float> history(taps + kBlock, 0.1f);
    std::vector<float> output(kBlock);
    for (auto _ : state)
    {
        for (int channel = 0; channel < 2; ++channel)
            for (std::size_t n = 0; n < kBlock; ++n)
            {
                float sum = 0.0f;
                const float* newest = history.data() + taps + n;
                for (std::size_t k = 0; k < taps; ++k)
                    sum += response[k] * newest[-static_cast<std::ptrdiff_t>(k)];
                output[n] = sum;
            }
        benchmark::DoNotOptimize(output.data());
    }
}
BENCHMARK(BM_DirectConvolutionBlockBaseline)->Arg(1500)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
