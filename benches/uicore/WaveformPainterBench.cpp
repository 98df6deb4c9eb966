// Painting a long clip's waveform: from the peak summary (what the widgets do) against a plain
// scan of every sample on every paint (the baseline).
#include "uicore/waveform/PeakSummary.h"
#include "uicore/waveform/WaveformPainter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr int sampleRate = 48000;
constexpr int width = 900;
constexpr int height = 200;

// Ten minutes of stereo sound: two detuned sines under a slow swell, made once per process.
const std::vector<std::vector<float>>& tenMinuteStereoClip()
{
    static const auto clip = []
    {
        const std::size_t n = static_cast<std::size_t>(sampleRate) * 600u;
        std::vector<std::vector<float>> channels(2, std::vector<float>(n));
        for (std::size_t i = 0; i < n; ++i)
        {
            const double t = static_cast<double>(i) / sampleRate;
            const double swell = 0.5 + 0.5 * std::sin(0.05 * t);
            channels[0][i] = static_cast<float>(swell * std::sin(2.0 * M_PI * 220.0 * t));
            channels[1][i] = static_cast<float>(swell * std::sin(2.0 * M_PI * 221.5 * t));
        }
        return channels;
    }();
    return clip;
}

// The naive paint: the same bars, each peak found by reading all of its samples.
void paintByScanning(juce::Graphics& g, const std::vector<std::vector<float>>& channels, juce::Rectangle<float> area)
{
    const float bandH = area.getHeight() / 2.0f;
    for (std::size_t c = 0; c < channels.size(); ++c)
    {
        const auto& samples = channels[c];
        const auto n = static_cast<std::int64_t>(samples.size());
        const auto bars = static_cast<std::int64_t>(area.getWidth() / 3.0f);
        const float halfH = bandH * 0.5f;
        const float centreY = area.getY() + bandH * static_cast<float>(c) + halfH;
        juce::Path strokes;
        for (std::int64_t i = 0; i < bars; ++i)
        {
            const std::int64_t j0 = i * n / bars;
            const std::int64_t j1 = std::min(n, std::max(j0 + 1, (i + 1) * n / bars));
            float peak = 0.0f;
            for (auto j = j0; j < j1; ++j)
                peak = std::max(peak, std::abs(samples[static_cast<std::size_t>(j)]));
            strokes.addRectangle(area.getX() + 3.0f * static_cast<float>(i) - 0.5f, centreY - peak * halfH, 1.0f,
                                 2.0f * peak * halfH);
        }
        g.fillPath(strokes);
    }
}

void BM_PaintTenMinuteStereoFromPeakSummary(benchmark::State& state)
{
    qv::uicore::WaveformPainter painter;
    painter.setChannels(tenMinuteStereoClip());
    juce::Image image(juce::Image::ARGB, width, height, true);
    for (auto _ : state)
    {
        juce::Graphics g(image);
        g.fillAll(juce::Colours::black);
        painter.drawChannels(g, {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)},
                             juce::Colours::white);
        benchmark::DoNotOptimize(image.getPixelAt(450, 100));
    }
}
BENCHMARK(BM_PaintTenMinuteStereoFromPeakSummary)->Unit(benchmark::kMicrosecond);

void BM_PaintTenMinuteStereoByScanningEverySample(benchmark::State& state)
{
    const auto& clip = tenMinuteStereoClip();
    juce::Image image(juce::Image::ARGB, width, height, true);
    for (auto _ : state)
    {
        juce::Graphics g(image);
        g.fillAll(juce::Colours::black);
        g.setColour(juce::Colours::white);
        paintByScanning(g, clip, {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
        benchmark::DoNotOptimize(image.getPixelAt(450, 100));
    }
}
BENCHMARK(BM_PaintTenMinuteStereoByScanningEverySample)->Unit(benchmark::kMicrosecond);

// A sound's envelope laid along a path: a spiral winding twice, about 1500 px long, as the
// gesture editor's top view draws one.
juce::Path twoTurnSpiral()
{
    juce::Path path;
    for (int i = 0; i <= 256; ++i)
    {
        const float turn = static_cast<float>(i) / 256.0f;
        const float angle = 4.0f * static_cast<float>(M_PI) * turn;
        const float radius = 40.0f + 110.0f * turn;
        const juce::Point<float> p(185.0f + radius * std::sin(angle), 285.0f - radius * std::cos(angle));
        if (i == 0)
            path.startNewSubPath(p);
        else
            path.lineTo(p);
    }
    return path;
}

void BM_DrawTenMinuteMonoAlongSpiral(benchmark::State& state)
{
    qv::uicore::WaveformPainter painter;
    painter.setChannels({tenMinuteStereoClip()[0]});
    const auto path = twoTurnSpiral();
    juce::Image image(juce::Image::ARGB, 371, 571, true);
    for (auto _ : state)
    {
        juce::Graphics g(image);
        g.fillAll(juce::Colours::black);
        painter.drawAlongPath(g, path, 36.0f, juce::Colour(0xCC3FB0D8));
        benchmark::DoNotOptimize(image.getPixelAt(185, 285));
    }
}
BENCHMARK(BM_DrawTenMinuteMonoAlongSpiral)->Unit(benchmark::kMicrosecond);

// The literal way: walk the path from its start for every 3 px step, scan the step's share of
// the samples and draw its stroke on its own.
void BM_DrawTenMinuteMonoAlongSpiralStrokeByStrokeBaseline(benchmark::State& state)
{
    const auto& samples = tenMinuteStereoClip()[0];
    const auto path = twoTurnSpiral();
    const float length = path.getLength({}, 0.6f);
    const auto steps = static_cast<std::size_t>(length / 3.0f);
    juce::Image image(juce::Image::ARGB, 371, 571, true);
    for (auto _ : state)
    {
        juce::Graphics g(image);
        g.fillAll(juce::Colours::black);
        g.setColour(juce::Colour(0xCC3FB0D8));
        for (std::size_t s = 0; s < steps; ++s)
        {
            float peak = 0.0f;
            for (std::size_t j = s * samples.size() / steps; j < (s + 1) * samples.size() / steps; ++j)
                peak = std::max(peak, std::abs(samples[j]));
            const float d = 3.0f * static_cast<float>(s);
            const auto here = path.getPointAlongPath(d, {}, 0.6f);
            const auto t = path.getPointAlongPath(std::min(d + 1.5f, length), {}, 0.6f) -
                           path.getPointAlongPath(std::max(d - 1.5f, 0.0f), {}, 0.6f);
            const float n = t.getDistanceFromOrigin();
            if (n > 0.0f)
            {
                const juce::Point<float> normal(t.y / n, -t.x / n);
                g.drawLine({here + normal * (peak * 36.0f), here - normal * (peak * 36.0f)}, 1.0f);
            }
        }
        benchmark::DoNotOptimize(image.getPixelAt(185, 285));
    }
}
BENCHMARK(BM_DrawTenMinuteMonoAlongSpiralStrokeByStrokeBaseline)->Unit(benchmark::kMicrosecond);

// The one-off cost per clip: copying the channels and building their summaries.
void BM_SetTenMinuteStereoChannels(benchmark::State& state)
{
    const auto& clip = tenMinuteStereoClip();
    for (auto _ : state)
    {
        qv::uicore::WaveformPainter painter;
        painter.setChannels(clip);
        benchmark::DoNotOptimize(painter.getChannels().data());
    }
}
BENCHMARK(BM_SetTenMinuteStereoChannels)->Unit(benchmark::kMillisecond)->Iterations(3);

// The summaries alone, without the copy: what a caller that moves its channels in pays.
void BM_BuildTenMinuteStereoPeakSummaries(benchmark::State& state)
{
    const auto& clip = tenMinuteStereoClip();
    for (auto _ : state)
    {
        const qv::uicore::PeakSummary left(clip[0]);
        const qv::uicore::PeakSummary right(clip[1]);
        benchmark::DoNotOptimize(left.levelCount() + right.levelCount());
    }
}
BENCHMARK(BM_BuildTenMinuteStereoPeakSummaries)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
