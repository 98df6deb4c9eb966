// One ear's response moved by a fraction of a sample, as every binaural source does for the ear
// whose interaural share has one, once per block: the windowed-sinc shift beside a plain move by
// whole samples (what the other ear gets) as baseline. The response is a measured one, which
// ends in silence halfway.
#include "dsp/factory/Factory.h"
#include "dsp/filters/WindowedSincShift.h"
#include "dsp/hrtf/HrtfDatabase.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
std::vector<float> measuredResponse()
{
    static qv::dsp::Factory factory;
    static qv::dsp::HrtfDatabase hrtf(48000.0, qv::dsp::HrtfDatasetKind::TimeAligned, factory);
    const qv::dsp::HrirPair pair = hrtf.lookup(70.0f, 10.0f);
    return {pair.left, pair.left + pair.length};
}

void shiftBy(benchmark::State& state, float delaySamples)
{
    const std::vector<float> response = measuredResponse();
    std::vector<float> out(response.size());
    float delay = delaySamples;
    for (auto _ : state)
    {
        qv::dsp::WindowedSincShift(delay).apply(response.data(), out.data(), response.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        benchmark::DoNotOptimize(delay);
    }
}

void wholeSamples(benchmark::State& state)
{
    shiftBy(state, 8.0f);
}

void fraction(benchmark::State& state)
{
    shiftBy(state, 8.37f);
}
} // namespace

BENCHMARK(wholeSamples)->Name("WindowedSincShift/WholeSamples")->Unit(benchmark::kNanosecond);
BENCHMARK(fraction)->Name("WindowedSincShift/Fraction")->Unit(benchmark::kNanosecond);
