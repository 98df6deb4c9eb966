#include "audio/engine/AudioEngine.h"
#include "dsp/factory/Factory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <numbers>
#include <vector>

namespace
{
using namespace qv::orvela;

constexpr std::size_t clipFrames = 48000 * 30;

std::vector<float> tone(double frequency)
{
    std::vector<float> samples(clipFrames);
    for (std::size_t i = 0; i < clipFrames; ++i)
        samples[i] = static_cast<float>(0.1 * std::sin(2.0 * std::numbers::pi * frequency * i / 48000.0));
    return samples;
}

const core::AudioClip& stereoClip()
{
    static const core::AudioClip clip({tone(440.0), tone(550.0)}, 48000.0);
    return clip;
}

const core::AudioClip& dryClip()
{
    static const core::AudioClip clip({tone(440.0)}, 48000.0);
    return clip;
}

// Host buffer of two channels, cleared before each block as the plug-in does.
struct HostBuffer
{
    std::vector<float> left, right;
    explicit HostBuffer(std::size_t frames) : left(frames), right(frames) {}
    qv::dsp::BufferView view()
    {
        std::fill(left.begin(), left.end(), 0.0f);
        std::fill(right.begin(), right.end(), 0.0f);
        qv::dsp::BufferView v;
        v.channels[0] = left.data();
        v.channels[1] = right.data();
        v.numChannels = 2;
        v.numFrames = left.size();
        return v;
    }
};

// An engine at the host rate and block size, with players playing stereo clips through a
// non-flat EQ and a 0.5 send into a reverb of the given RT60.
std::unique_ptr<audio::AudioEngine> makeEngine(qv::dsp::Factory& factory, double hostRate, std::size_t block,
                                               std::size_t playing, float rt60Seconds)
{
    auto engine = std::make_unique<audio::AudioEngine>(factory);
    for (std::size_t i = 0; i < playing; ++i)
    {
        audio::SamplePlayer& player = engine->getPlayer(i);
        (void)player.setBinauralClip(&stereoClip());
        (void)player.setDryClip(&dryClip());
        (void)player.setLowGain(1.5f);
        (void)player.setMidGain(0.8f);
        (void)player.setHighGain(1.2f);
        (void)player.setSendLevel(0.5f);
    }
    (void)engine->getCommandQueue().post(audio::EngineCommand::make(audio::EngineCommandCode::SetRt60, 0, rt60Seconds));
    engine->prepare(hostRate, block, factory);
    HostBuffer host(block);
    auto view = host.view();
    engine->process(view); // takes the commands
    // Re-preparing builds the reverb for the commanded RT60 at once instead of on its worker.
    engine->prepare(hostRate, block, factory);
    for (std::size_t i = 0; i < playing; ++i)
        engine->getPlayer(i).play();
    for (int i = 0; i < 8; ++i)
    {
        view = host.view();
        engine->process(view);
    }
    return engine;
}

constexpr double hostRates[] = {44100.0, 48000.0, 96000.0};

// This thread's CPU time in seconds: on a machine shared with other work, wall-clock figures
// include the time the thread waited for a core, CPU time does not.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One host block through the whole engine. rtFraction = mean time per block / the block's
// duration (the library prints it with a spurious "s"); worstFraction = the slowest block over its
// duration, which matters more: the engine renders whole 256-frame sub-blocks, so with small host
// blocks the cost comes in bursts. cpuFraction and worstCpuFraction are the same figures in CPU
// time, which a busy machine disturbs far less; p99CpuFraction is the 99th percentile block.
void BM_AudioEngineProcess(benchmark::State& state)
{
    const double hostRate = hostRates[state.range(0)];
    const auto block = static_cast<std::size_t>(state.range(1));
    const auto playing = static_cast<std::size_t>(state.range(2));
    const float rt60 = static_cast<float>(state.range(3)) / 10.0f;
    qv::dsp::Factory factory;
    auto engine = makeEngine(factory, hostRate, block, playing, rt60);
    HostBuffer host(block);
    double worstSeconds = 0.0;
    double worstCpuSeconds = 0.0;
    double totalCpuSeconds = 0.0;
    std::vector<double> cpuTimes;
    cpuTimes.reserve(1u << 20);
    for (auto _ : state)
    {
        auto view = host.view();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuSeconds();
        engine->process(view);
        const double cpuTook = threadCpuSeconds() - cpuStart;
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        worstSeconds = std::max(worstSeconds, took.count());
        worstCpuSeconds = std::max(worstCpuSeconds, cpuTook);
        totalCpuSeconds += cpuTook;
        if (cpuTimes.size() < cpuTimes.capacity())
            cpuTimes.push_back(cpuTook);
        benchmark::DoNotOptimize(host.left.data());
    }
    const double budgetSeconds = static_cast<double>(block) / hostRate;
    state.counters["worstFraction"] = worstSeconds / budgetSeconds;
    state.counters["worstCpuFraction"] = worstCpuSeconds / budgetSeconds;
    if (!cpuTimes.empty())
    {
        // A single worst block may be the machine's doing (an interrupt, a page fault); the 99th
        // percentile shows whether the engine's own bursts come close to the budget.
        const auto p99 = cpuTimes.begin() + static_cast<std::ptrdiff_t>((cpuTimes.size() - 1) * 99 / 100);
        std::nth_element(cpuTimes.begin(), p99, cpuTimes.end());
        state.counters["p99CpuFraction"] = *p99 / budgetSeconds;
    }
    state.counters["cpuFraction"] =
        totalCpuSeconds /
        (static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())) * budgetSeconds);
    state.counters["rtFraction"] = benchmark::Counter(static_cast<double>(state.iterations()) * budgetSeconds,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(std::to_string(static_cast<int>(hostRate)) + " Hz");
}
BENCHMARK(BM_AudioEngineProcess)
    ->ArgNames({"rate", "block", "players", "rt60x10"})
    ->ArgsProduct({{0, 1, 2}, {64, 256, 1024}, {0, 16, 128}, {15, 100}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The engine with no player playing, after a note's reverb has died away: what an instance costs
// while nothing sounds (rtFraction as in BM_AudioEngineProcess: time per block over its duration). The baseline is the
// same engine with its reverb kept from resting, convolving silence as it did before it could rest.
void idleAfterTail(benchmark::State& state, bool resting)
{
    const float rt60 = static_cast<float>(state.range(0)) / 10.0f;
    qv::dsp::Factory factory;
    auto engine = makeEngine(factory, 48000.0, 256, 1, rt60); // one player plays into the send
    engine->setReverbResting(resting);
    engine->getPlayer(0).stop();
    HostBuffer host(256);
    // The note's reverb rings out: its response, and a few of its largest partitions more.
    const auto tailBlocks = static_cast<std::size_t>((1.6 * rt60 + 8.0) * 48000.0 / 256.0);
    for (std::size_t b = 0; b < tailBlocks; ++b)
    {
        auto view = host.view();
        engine->process(view);
    }
    // No per-block clock reads here: two of them would cost more than a resting block itself. The
    // library's CPU column is the CPU time per block.
    for (auto _ : state)
    {
        auto view = host.view();
        engine->process(view);
        benchmark::DoNotOptimize(host.left.data());
    }
    const double budgetSeconds = 256.0 / 48000.0;
    state.counters["rtFraction"] = benchmark::Counter(static_cast<double>(state.iterations()) * budgetSeconds,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(engine->isReverbResting() ? "reverb resting" : "reverb convolving");
}

void BM_AudioEngineIdleAfterTail(benchmark::State& state)
{
    idleAfterTail(state, true);
}
BENCHMARK(BM_AudioEngineIdleAfterTail)->ArgName("rt60x10")->Arg(15)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_Baseline_AudioEngineIdleWithoutResting(benchmark::State& state)
{
    idleAfterTail(state, false);
}
BENCHMARK(BM_Baseline_AudioEngineIdleWithoutResting)
    ->ArgName("rt60x10")
    ->Arg(15)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond);

// Baseline: the bare mixing of the same stereo clips into a 48 kHz host block, no EQ, send,
// reverb or rate conversion; the engine's figure over this is what its processing costs.
void BM_Baseline_PlainClipSum48k(benchmark::State& state)
{
    const auto block = static_cast<std::size_t>(state.range(0));
    const auto playing = static_cast<std::size_t>(state.range(1));
    const core::AudioClip& clip = stereoClip();
    HostBuffer host(block);
    std::size_t position = 0;
    for (auto _ : state)
    {
        auto view = host.view();
        if (position + block > clipFrames)
            position = 0;
        for (std::size_t p = 0; p < playing; ++p)
            for (std::size_t c = 0; c < 2; ++c)
            {
                const float* source = clip.getChannel(c).data() + position;
                for (std::size_t i = 0; i < block; ++i)
                    view.channels[c][i] += source[i];
            }
        position += block;
        benchmark::DoNotOptimize(host.left.data());
    }
    state.counters["rtFraction"] = benchmark::Counter(static_cast<double>(state.iterations() * block) / 48000.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Baseline_PlainClipSum48k)
    ->ArgNames({"block", "players"})
    ->ArgsProduct({{64, 256, 1024}, {16, 128}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

// The output guard alone on a host block of finite samples (the case every block is): the
// check that no NaN or infinity reaches the host. Its cost over BM_AudioEngineProcess for the
// same block is the guard's share of the engine's time.
void BM_NonFiniteOutputGuard(benchmark::State& state)
{
    const auto block = static_cast<std::size_t>(state.range(0));
    HostBuffer host(block);
    qv::dsp::BufferView view = host.view();
    for (std::size_t i = 0; i < block; ++i)
        host.left[i] = host.right[i] = 0.25f * static_cast<float>(i % 7);
    qv::orvela::audio::NonFiniteOutputGuard guard;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(guard.protect(view));
        benchmark::ClobberMemory();
    }
    const double budgetSeconds = static_cast<double>(block) / 48000.0;
    state.counters["rtFraction"] = benchmark::Counter(static_cast<double>(state.iterations()) * budgetSeconds,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NonFiniteOutputGuard)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kNanosecond);
