// Offline render of a 10 s mono sound moving around the listener, the way the render queue runs
// it: direct sound only, and direct sound with all four reflection orders and full Doppler, with
// one reflection worker (what a two-core machine gets) and with the machine's default pool.
// The counter audio_x is the real-time factor (audio seconds rendered per wall-clock second);
// the CPU column is the whole process's CPU time, so CPU seconds per audio second = CPU / 10 s.
#include "audio/render/BinauralRenderer.h"
#include "dsp/factory/Factory.h"
#include "dsp/threading/TaskThreadPool.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
using namespace qv::orvela;

constexpr double seconds = 10.0;
constexpr std::size_t frames = static_cast<std::size_t>(seconds * 48000.0);
constexpr std::size_t blockFrames = 256;
constexpr std::size_t tailBlocks = 68;

core::AudioClip noise()
{
    std::mt19937 generator(3);
    std::uniform_real_distribution<float> distribution(-0.5f, 0.5f);
    std::vector<float> samples(frames);
    for (float& sample : samples)
        sample = distribution(generator);
    return core::AudioClip({samples}, 48000.0);
}

// Once around the listener, weaving between 1 and 3 m and up and down a little.
std::vector<core::RenderPosition> circlingPath()
{
    const std::size_t blocks = (frames + blockFrames - 1) / blockFrames;
    std::vector<core::RenderPosition> positions;
    for (std::size_t i = 0; i < blocks; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(blocks);
        positions.push_back({360.0f * t, 20.0f * std::sin(6.2831853f * t), 2.0f + std::sin(12.566371f * t)});
    }
    positions.insert(positions.end(), tailBlocks, positions.back());
    return positions;
}

struct NoStop final : core::IRenderObserver
{
    bool onProgress(std::size_t, std::size_t) override { return true; }
};

void renderMoving(benchmark::State& state, bool reflections)
{
    const std::size_t workers =
        state.range(0) == 0 ? qv::dsp::defaultWorkerCount() : static_cast<std::size_t>(state.range(0));
    audio::BinauralRenderer renderer(qv::dsp::getDspFactory(), workers);
    const core::AudioClip dry = noise();
    const std::vector<core::RenderPosition> path = circlingPath();
    core::RenderOptions options;
    options.direct = true;
    options.firstOrder = options.secondOrder = options.thirdOrder = options.fourthOrder = reflections;
    options.doppler = 100.0f;
    NoStop observer;
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.render(dry, path, 6.0f, 3.0f, 5.0f, 0.3f, options, observer));
    state.counters["audio_x"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["workers"] = static_cast<double>(workers);
}

void BM_Render10sDirectOnly(benchmark::State& state)
{
    renderMoving(state, false);
}

void BM_Render10sDirectAllOrdersDoppler(benchmark::State& state)
{
    renderMoving(state, true);
}

// A renderer as the render queue makes one: its HRTF database and pool. The first in a process
// builds the triangulation of the head responses; every later one shares it.
void BM_ConstructRenderer(benchmark::State& state)
{
    for (auto _ : state)
    {
        audio::BinauralRenderer renderer(qv::dsp::getDspFactory(), 1);
        benchmark::DoNotOptimize(&renderer);
    }
}
BENCHMARK(BM_ConstructRenderer)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Argument: reflection workers, 0 for the default pool.
BENCHMARK(BM_Render10sDirectOnly)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_Render10sDirectAllOrdersDoppler)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
} // namespace
