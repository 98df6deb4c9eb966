// One 256-frame block of a binaural virtual source on a moving source (new direction, distance
// and delay every block), as the renderer runs for the direct sound and for each of up to 128
// image sources: the live processor and the spectral form beside the literal per-block
// algorithm (time-domain gliding convolution, N^2 multiply-adds per ear) as baseline.
#include "dsp/acoustics/SpeedOfSound.h"
#include "dsp/factory/Factory.h"
#include "dsp/hrtf/HrtfDatabase.h"
#include "dsp/sources/FrequencyDomainBinauralVirtualSourceProcessor.h"
#include "tests/dsp/LiteralVirtualSource.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr std::size_t n = 256;

qv::dsp::IHrtfDatabase& database()
{
    static qv::dsp::Factory factory;
    static qv::dsp::HrtfDatabase hrtf(48000.0, qv::dsp::HrtfDatasetKind::TimeAligned, factory);
    return hrtf;
}

std::vector<float> noise()
{
    std::mt19937 generator(1);
    std::uniform_real_distribution<float> distribution(-1.0f, 1.0f);
    std::vector<float> samples(n);
    for (float& sample : samples)
        sample = distribution(generator);
    return samples;
}

struct Motion
{
    float azimuth, elevation, distance, delay;
};

Motion motionAt(std::size_t block)
{
    const float b = static_cast<float>(block % 1000);
    const float distance = 2.0f + std::sin(0.05f * b);
    return {3.0f * b, 20.0f * std::sin(0.02f * b), distance,
            distance / static_cast<float>(qv::dsp::kSpeedOfSoundMetresPerSecond) * 48000.0f};
}

void literalForm(benchmark::State& state)
{
    qv::dsp::testing::LiteralBinauralSource source(database());
    source.setGain(1.0f);
    source.setDoppler(0.5f);
    const std::vector<float> block = noise();
    std::size_t index = 0;
    for (auto _ : state)
    {
        const Motion m = motionAt(index++);
        source.azimuth = m.azimuth;
        source.elevation = m.elevation;
        source.setDistance(m.distance);
        source.targetDelay = m.delay;
        benchmark::DoNotOptimize(source.process(block.data())[0]->data());
    }
}

void run(benchmark::State& state, qv::dsp::IBinauralVirtualSourceProcessor& source)
{
    source.setGain(1.0f);
    source.setDoppler(0.5f);
    std::vector<float> block = noise();
    std::size_t index = 0;
    for (auto _ : state)
    {
        const Motion m = motionAt(index++);
        source.setAzimuth(m.azimuth);
        source.setElevation(m.elevation);
        source.setDistance(m.distance);
        source.setDelay(m.delay);
        benchmark::DoNotOptimize(source.process(qv::dsp::makeMonoView(block.data(), n)).channels[0]);
    }
}

void processor(benchmark::State& state)
{
    auto source = qv::dsp::Factory().createBinauralVirtualSourceProcessor(database());
    run(state, *source);
}

// The form the offline renderer runs for its direct sound: one transform of the block for both ears.
void spectralForm(benchmark::State& state)
{
    qv::dsp::FrequencyDomainBinauralVirtualSourceProcessor source(database());
    run(state, source);
}
} // namespace

BENCHMARK(literalForm)->Name("BinauralVirtualSource/Literal")->Unit(benchmark::kMicrosecond);
BENCHMARK(processor)->Name("BinauralVirtualSource/Processor")->Unit(benchmark::kMicrosecond);
BENCHMARK(spectralForm)->Name("BinauralVirtualSource/Spectral")->Unit(benchmark::kMicrosecond);
