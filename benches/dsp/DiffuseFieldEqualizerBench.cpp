// The diffuse-field colouring of one reverb response (2.4 s at 48 kHz, the length for an RT60 of
// 1.5 s): the equalizer's FFT form beside the literal delay-compensated direct sum as baseline.
#include "dsp/factory/Factory.h"
#include "dsp/hrtf/DiffuseFieldEqualizer.h"
#include "dsp/hrtf/IHrtfDatabase.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
// 48,000 samples a second for 2.4 s make 115,200.
constexpr std::size_t responseLength = 115200;

// Feeds the equalizer a curve computed from a formula, so the benchmark depends on no measured
// data. Lookup returns an empty pair, so this class serves only code that reads the diffuse-field
// response.
class CurveDatabase final : public qv::dsp::IHrtfDatabase
{
public:
    qv::dsp::HrirPair lookup(float, float) override { return {}; }
    std::vector<float> getDiffuseFieldResponse(std::size_t pointCount) const override
    {
        std::vector<float> values(pointCount);
        // The curve swings between 0.5 and 1.5, so no point is zero or negative.
        for (std::size_t i = 0; i < pointCount; ++i)
            values[i] = 1.0f + 0.5f * std::sin(0.05f * static_cast<float>(i));
        return values;
    }
};

// The fixed seed gives both forms the same samples on every run.
std::vector<float> makeSignal()
{
    std::mt19937 generator(3);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<float> signal(responseLength);
    for (float& sample : signal)
        sample = noise(generator);
    return signal;
}

// Convolves with the taps and shifts the result back by half their count, so the output lines up
// with the input. The result ends up in signal, and out is left holding the old input.
void directSum(const std::vector<float>& taps, std::vector<float>& signal, std::vector<float>& out)
{
    // Signed, because the lower bound of j below is negative for most samples and would wrap in an
    // unsigned type.
    const long length = static_cast<long>(signal.size());
    const long tapCount = static_cast<long>(taps.size());
    const long centre = tapCount / 2;
    out.assign(signal.size(), 0.0f);
    for (long i = 0; i < length; ++i)
    {
        float sum = 0.0f;
        // The bounds keep i + centre - j inside the signal, so samples beyond either end count as
        // zero. With 5 taps, centre is 2: the first output uses taps 0 to 2 on samples 2 to 0, the
        // last one taps 2 to 4.
        for (long j = std::max(0L, i + centre - (length - 1)); j <= std::min(tapCount - 1, i + centre); ++j)
            sum += taps[static_cast<std::size_t>(j)] * signal[static_cast<std::size_t>(i + centre - j)];
        out[static_cast<std::size_t>(i)] = sum;
    }
    signal.swap(out);
}

void fftForm(benchmark::State& state)
{
    CurveDatabase database;
    qv::dsp::DiffuseFieldEqualizer equalizer(database, 512, qv::dsp::getDspFactory());
    const std::vector<float> source = makeSignal();
    std::vector<float> signal;
    for (auto _ : state)
    {
        // apply works in place, so each pass starts from a fresh copy; otherwise the colouring
        // would pile up. directForm pays for the same copy.
        signal = source;
        equalizer.apply(signal);
        benchmark::DoNotOptimize(signal.data());
    }
}

void directForm(benchmark::State& state)
{
    CurveDatabase database;
    qv::dsp::DiffuseFieldEqualizer equalizer(database, 512, qv::dsp::getDspFactory());
    const std::vector<float> source = makeSignal();
    std::vector<float> signal, scratch;
    for (auto _ : state)
    {
        signal = source;
        // The taps come from the equalizer itself, so both forms are compared on one filter.
        directSum(equalizer.getTaps(), signal, scratch);
        benchmark::DoNotOptimize(signal.data());
    }
}
} // namespace

BENCHMARK(directForm)->Name("DiffuseFieldEqualizer/DirectSum")->Unit(benchmark::kMillisecond);
BENCHMARK(fftForm)->Name("DiffuseFieldEqualizer/Fft")->Unit(benchmark::kMillisecond);
