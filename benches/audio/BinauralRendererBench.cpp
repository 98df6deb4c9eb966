// Offline render of a 10 s mono sound moving around the listener, the way the render queue runs
// it: direct sound only, and direct sound with all four reflection orders and full Doppler, with
// one reflection worker (what a two-core machine gets) and with the machine's default pool.
// The counter audio_x is the real-time factor (audio seconds rendered per wall-clock second);
// the CPU column is the whole process's CPU time, so CPU seconds per audio second = CPU / 10 s.
// Then a 1 s sound in the largest room with all four orders, whose tail is longest, beside the
// same render with the 68-block tail every room had before it grew to cover the farthest echo:
// the tail's share of a short sound's render time.
#include "audio/render/BinauralRenderer.h"
#include "core/rendering/TrajectoryRenderPositions.h"
#include "core/units/ValueLimits.h"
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
constexpr float roomWidth = 6.0f, roomHeight = 3.0f, roomDepth = 5.0f;
constexpr std::size_t tailBlocks = core::renderTailBlocks(roomWidth, roomHeight, roomDepth);

core::AudioClip noise(std::size_t length = frames)
{
    std::mt19937 generator(3);
    std::uniform_real_distribution<float> distribution(-0.5f, 0.5f);
    std::vector<float> samples(length);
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
        benchmark::DoNotOptimize(renderer.render(dry, path, roomWidth, roomHeight, roomDepth, 0.3f, options, observer));
    state.counters["audio_x"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["workers"] = static_cast<double>(workers);
}

// Argument: 1 for the largest room's own tail, 0 for the old 68 blocks (the baseline).
void BM_Render1sLargestRoomAllOrders(benchmark::State& state)
{
    constexpr std::size_t soundFrames = 48000;
    const float side = core::kRoomSizeMetres.highest;
    const std::size_t tail = state.range(0) == 1 ? core::renderTailBlocks(side, side, side) : 68;
    audio::BinauralRenderer renderer(qv::dsp::getDspFactory(), 1);
    const core::AudioClip dry = noise(soundFrames);
    // 37.5 m to the right, 37.5 m ahead and 15 m up: the farthest point a path reaches.
    std::vector<core::RenderPosition> path((soundFrames + blockFrames - 1) / blockFrames + tail,
                                           core::RenderPosition{45.0f, 15.8f, 55.1f});
    core::RenderOptions options;
    options.direct = options.firstOrder = options.secondOrder = options.thirdOrder = options.fourthOrder = true;
    NoStop observer;
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.render(dry, path, side, side, side, 0.3f, options, observer));
    state.counters["blocks"] = static_cast<double>(path.size());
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
BENCHMARK(BM_Render1sLargestRoomAllOrders)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
} // namespace
