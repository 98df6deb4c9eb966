#include "audio/engine/CommandScheduler.h"
#include "audio/engine/PlayerCommandTable.h"
#include "audio/players/SamplePlayer.h"
#include "audio/resampling/ClipResampling.h"
#include "audio/resampling/OutputResampler.h"
#include "dsp/factory/Factory.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
using namespace qv::orvela;

std::vector<float> tone(std::size_t frames, double frequency, double rate)
{
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<float>(0.5 * std::sin(2.0 * 3.141592653589793 * frequency * i / rate));
    return samples;
}

// Whole-clip import conversion: one minute of stereo from 44.1 to 48 kHz.
void BM_ResampleClip60sStereo44k1To48k(benchmark::State& state)
{
    const core::AudioClip clip({tone(44100 * 60, 440.0, 44100.0), tone(44100 * 60, 660.0, 44100.0)}, 44100.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(audio::resampleClip(clip, 48000.0));
}
BENCHMARK(BM_ResampleClip60sStereo44k1To48k)->Unit(benchmark::kMillisecond);

// Baseline: linear interpolation of the same minute (no anti-aliasing at all).
void BM_Baseline_LinearInterpolation60sStereo(benchmark::State& state)
{
    const std::vector<float> left = tone(44100 * 60, 440.0, 44100.0);
    const std::vector<float> right = tone(44100 * 60, 660.0, 44100.0);
    for (auto _ : state)
    {
        for (const auto* channel : {&left, &right})
        {
            std::vector<float> out(48000 * 60);
            for (std::size_t n = 0; n < out.size(); ++n)
            {
                const double t = static_cast<double>(n) * 44100.0 / 48000.0;
                const auto i = static_cast<std::size_t>(t);
                const double f = t - static_cast<double>(i);
                const float next = i + 1 < channel->size() ? (*channel)[i + 1] : 0.0f;
                out[n] = static_cast<float>((*channel)[i] * (1.0 - f) + next * f);
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
}
BENCHMARK(BM_Baseline_LinearInterpolation60sStereo)->Unit(benchmark::kMillisecond);

// The output path: one 256-frame stereo sub-block pushed and pulled, at the host rate given.
void BM_OutputResamplerPush(benchmark::State& state)
{
    audio::OutputResampler resampler;
    resampler.prepare(static_cast<double>(state.range(0)), 1024);
    std::vector<float> left = tone(256, 440.0, 48000.0), right = tone(256, 660.0, 48000.0);
    std::vector<float> hostLeft(1024), hostRight(1024);
    qv::dsp::BufferView block;
    block.channels[0] = left.data();
    block.channels[1] = right.data();
    block.numChannels = 2;
    block.numFrames = 256;
    for (auto _ : state)
    {
        resampler.push(block);
        qv::dsp::BufferView host;
        host.channels[0] = hostLeft.data();
        host.channels[1] = hostRight.data();
        host.numChannels = 2;
        host.numFrames = resampler.getFill();
        resampler.pull(host);
        benchmark::DoNotOptimize(hostLeft.data());
    }
}
// 48000 is the baseline: the same push and pull as a plain copy.
BENCHMARK(BM_OutputResamplerPush)->Arg(48000)->Arg(44100)->Arg(96000);

// One playing sample player with a stereo clip, gain, send and EQ, per 256-frame sub-block.
void BM_SamplePlayerWithEqualizerBlock(benchmark::State& state)
{
    qv::dsp::Factory factory;
    audio::EngineCommandQueue queue;
    audio::ReleasedClipRing released;
    audio::CommandScheduler scheduler(queue);
    audio::SamplePlayer player(48000.0, 256, queue, released, 0, factory);
    const core::AudioClip clip({tone(48000 * 10, 440.0, 48000.0), tone(48000 * 10, 660.0, 48000.0)}, 48000.0);
    (void)player.setBinauralClip(&clip);
    (void)player.setDryClip(&clip);
    (void)player.setLowGain(1.5f);
    (void)player.setSendLevel(0.5f);
    player.play();
    scheduler.drain(0);
    while (auto command = scheduler.popDue(256))
        audio::applyPlayerCommand(player, *command);
    const auto restart = audio::EngineCommand::make(audio::EngineCommandCode::Play);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(player.render(256));
        benchmark::DoNotOptimize(player.getSendOutput());
        if (!player.isPlaying()) // the clip ended: start it again, as a held key would
            player.handlePlay(restart);
    }
}
BENCHMARK(BM_SamplePlayerWithEqualizerBlock);

// The same player with its key pressed again in every sub-block, so an old note always fades out
// beside the new one: the worst case of a re-pressed key.
void BM_SamplePlayerRepressedEverySubBlock(benchmark::State& state)
{
    qv::dsp::Factory factory;
    audio::EngineCommandQueue queue;
    audio::ReleasedClipRing released;
    audio::SamplePlayer player(48000.0, 256, queue, released, 0, factory);
    const core::AudioClip clip({tone(48000 * 10, 440.0, 48000.0), tone(48000 * 10, 660.0, 48000.0)}, 48000.0);
    audio::CommandScheduler scheduler(queue);
    (void)player.setBinauralClip(&clip);
    (void)player.setDryClip(&clip);
    (void)player.setLowGain(1.5f);
    (void)player.setSendLevel(0.5f);
    scheduler.drain(0);
    while (auto command = scheduler.popDue(256))
        audio::applyPlayerCommand(player, *command);
    const auto press = audio::EngineCommand::make(audio::EngineCommandCode::StartAt, 0, 0.0f, 128);
    for (auto _ : state)
    {
        player.handleStartAt(press);
        benchmark::DoNotOptimize(player.render(256));
        benchmark::DoNotOptimize(player.getSendOutput());
    }
}
BENCHMARK(BM_SamplePlayerRepressedEverySubBlock);

// Baseline: copying both channels of two voices with a gain, no filtering.
void BM_Baseline_GainCopyTwoStereoVoices(benchmark::State& state)
{
    const std::vector<float> left = tone(48000 * 10, 440.0, 48000.0), right = tone(48000 * 10, 660.0, 48000.0);
    std::vector<float> out(4 * 256);
    std::size_t position = 0;
    for (auto _ : state)
    {
        for (std::size_t voice = 0; voice < 2; ++voice)
            for (std::size_t i = 0; i < 256; ++i)
            {
                out[voice * 512 + i] = left[position + i] * 0.8f;
                out[voice * 512 + 256 + i] = right[position + i] * 0.8f;
            }
        position = (position + 256) % (left.size() - 256);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Baseline_GainCopyTwoStereoVoices);

} // namespace
