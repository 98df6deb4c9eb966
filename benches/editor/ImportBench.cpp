// The sound import that runs on the message thread when a sound is dropped on a gesture card: a
// 60 s stereo 24-bit file at 44.1 kHz converted to 48 kHz, its dry file written and decoded
// again, through the real importer into a real room folder. Beside it the baseline of the same
// sound at 48 kHz (copied, then its dry file), and the stages one by one to show where the time
// goes, each with what it replaced: the whole sound handed to the resampler in one call, and the
// WAV writer fed from a copy of the clip.
// Run on one core under a display: taskset -c 2 xvfb-run -a ./orvela_editor_bench --benchmark_filter=Import
// The benchmark moves HOME to a temporary folder of its own for the room it imports into.
#include "audio/resampling/ClipResampling.h"
#include "benches/editor/BenchFramework.h"
#include "core/editing/IClipTrimmer.h"
#include "core/editing/ISoundfileImporter.h"
#include "core/editing/SoundfileImporter.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "editor/panels/AudioFileConverterAdapter.h"
#include "editor/panels/AudioTrimmerAdapter.h"
#include "logic/factory/Factory.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/AudioEncoderAdapter.h"
#include "platform/JsonSerializerAdapter.h"
#include "platform/WavStreamWriting.h"
#include "tests/support/OneCallResampling.h"

#include <benchmark/benchmark.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace core = qv::orvela::core;

constexpr double seconds = 60.0;
const std::string roomId = "9b2d4c1e-5f60-4a7b-8c9d-0e1f2a3b4c5d";

/** A temporary HOME holding one open room, and a 60 s stereo 24-bit sound at 44.1 kHz and the
    same at 48 kHz beside it, written once for the whole program. */
class SoundFixture
{
public:
    static SoundFixture& get()
    {
        static SoundFixture fixture;
        return fixture;
    }

    std::string at44k() const { return path(sounds.getChildFile("sound-44k.wav")); }
    std::string at48k() const { return path(sounds.getChildFile("sound-48k.wav")); }
    std::string target(const char* name) const { return path(sounds.getChildFile(name)); }

    ~SoundFixture() { home.deleteRecursively(); }

private:
    SoundFixture()
    {
        home = juce::File::createTempFile("orvela-import-bench");
        home.createDirectory();
        setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
        unsetenv("XDG_CONFIG_HOME");
        sounds = home.getChildFile("sounds");
        sounds.createDirectory();
        write(sounds.getChildFile("sound-44k.wav"), 44100.0);
        write(sounds.getChildFile("sound-48k.wav"), 48000.0);
        qv::orvela::AppDataDirectoryAdapter().createRoomFolder(roomId);
    }

    static std::string path(const juce::File& file) { return file.getFullPathName().toStdString(); }

    static void write(const juce::File& file, double rate)
    {
        const int frames = static_cast<int>(seconds * rate);
        juce::AudioBuffer<float> buffer(2, frames);
        juce::Random random(7);
        for (int i = 0; i < frames; ++i)
        {
            const auto t = static_cast<double>(i) / rate;
            buffer.setSample(0, i,
                             0.4f * static_cast<float>(std::sin(2.0 * juce::MathConstants<double>::pi * 440.0 * t)) +
                                 0.05f * (random.nextFloat() - 0.5f));
            buffer.setSample(1, i,
                             0.4f * static_cast<float>(std::sin(2.0 * juce::MathConstants<double>::pi * 660.0 * t)) +
                                 0.05f * (random.nextFloat() - 0.5f));
        }
        juce::WavAudioFormat wav;
        auto stream = std::make_unique<juce::FileOutputStream>(file);
        std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.get(), rate, 2, 24, {}, 0));
        if (writer == nullptr)
            std::abort();
        stream.release();
        writer->writeFromAudioSampleBuffer(buffer, 0, frames);
    }

    juce::File home;
    juce::File sounds;
};

/** The importer as the gesture list builds it, over a room with one gesture. Every import
    replaces the gesture's sound, so the previous import's files are deleted as in real use. */
class ImporterFixture
{
public:
    ImporterFixture()
    {
        SoundFixture::get();
        room.getRoomId().set(roomId);
        room.addGesture("Drop", 60);
        core::Factory factory;
        importer = factory.createSoundfileImporter(std::make_unique<qv::orvela::AppDataDirectoryAdapter>(),
                                                   std::make_unique<qv::orvela::AudioDecoderAdapter>(),
                                                   qv::orvela::makeAudioTrimmerAdapter(),
                                                   std::make_unique<qv::orvela::AudioFileConverterAdapter>(), room);
    }

    bool import(const std::string& path, float rate)
    {
        return importer->importSoundfile(room.getGesture(0), path, rate, 2) &&
               room.getGesture(0).getDryClip() != nullptr;
    }

private:
    qv::orvela::bench::BenchFramework framework;
    core::RoomModel room{std::make_unique<qv::orvela::JsonSerializerAdapter>()};
    std::unique_ptr<core::ISoundfileImporter> importer;
};

void BM_Import44k_DropOnGesture(benchmark::State& state)
{
    ImporterFixture fixture;
    const std::string source = SoundFixture::get().at44k();
    for (auto _ : state)
        if (!fixture.import(source, 44100.0f))
            state.SkipWithError("import failed");
}
BENCHMARK(BM_Import44k_DropOnGesture)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Baseline: the same sound at the engine's rate, which is copied instead of converted.
void BM_Import48k_DropOnGesture(benchmark::State& state)
{
    ImporterFixture fixture;
    const std::string source = SoundFixture::get().at48k();
    for (auto _ : state)
        if (!fixture.import(source, 48000.0f))
            state.SkipWithError("import failed");
}
BENCHMARK(BM_Import48k_DropOnGesture)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// What the message thread still does when the import runs in the background, as the gesture list
// runs it now: the plan before the file work and the adoption after it (the file work itself,
// on the import's own thread, is left out of the time). Beside BM_Import44k_DropOnGesture, which
// is what the message thread spent on the whole import before.
void BM_Import44k_MessageThreadShareOfABackgroundImport(benchmark::State& state)
{
    SoundFixture::get();
    qv::orvela::bench::BenchFramework framework;
    core::RoomModel room{std::make_unique<qv::orvela::JsonSerializerAdapter>()};
    room.getRoomId().set(roomId);
    room.addGesture("Drop", 60);
    core::Factory factory;
    core::SoundfileImporter importer(std::make_unique<qv::orvela::AppDataDirectoryAdapter>(),
                                     std::make_unique<qv::orvela::AudioDecoderAdapter>(),
                                     qv::orvela::makeAudioTrimmerAdapter(),
                                     std::make_unique<qv::orvela::AudioFileConverterAdapter>(), room, factory);
    const std::string source = SoundFixture::get().at44k();
    for (auto _ : state)
    {
        auto plan = importer.plan(room.getGesture(0), source, 44100.0f, 2);
        state.PauseTiming();
        auto dryClip = plan ? importer.writeFiles(*plan, qv::orvela::core::neverCancelled()).dryClip : nullptr;
        state.ResumeTiming();
        if (dryClip == nullptr || !importer.adopt(room.getGesture(0), *plan, std::move(dryClip)))
            state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_Import44k_MessageThreadShareOfABackgroundImport)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

// The two file services the importer runs for a 44.1 kHz sound, without the room around them.
void BM_Import44k_ConvertAndWriteDry(benchmark::State& state)
{
    auto& sounds = SoundFixture::get();
    qv::orvela::AudioFileConverterAdapter converter;
    const auto trimmer = qv::orvela::makeAudioTrimmerAdapter();
    for (auto _ : state)
    {
        if (!converter.convert(sounds.at44k(), sounds.target("sample.wav"), qv::orvela::core::neverCancelled()) ||
            !trimmer->trim(sounds.target("sample.wav"), sounds.target("dry.wav"), 0.0f, 1.0f, 0.0f, 0.0f,
                           qv::orvela::core::neverCancelled()))
            state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_Import44k_ConvertAndWriteDry)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// ---- Stages -------------------------------------------------------------------------------

void BM_ImportStage_Decode44k(benchmark::State& state)
{
    auto& sounds = SoundFixture::get();
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::orvela::AudioDecoderAdapter().decode(sounds.at44k()));
}
BENCHMARK(BM_ImportStage_Decode44k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportStage_Convert44kFileTo48kFile(benchmark::State& state)
{
    auto& sounds = SoundFixture::get();
    qv::orvela::AudioFileConverterAdapter converter;
    for (auto _ : state)
        if (!converter.convert(sounds.at44k(), sounds.target("converted-only.wav"), qv::orvela::core::neverCancelled()))
            state.SkipWithError("convert failed");
}
BENCHMARK(BM_ImportStage_Convert44kFileTo48kFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_ImportStage_Resample44kTo48k(benchmark::State& state)
{
    const auto clip = qv::orvela::AudioDecoderAdapter().decode(SoundFixture::get().at44k());
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::orvela::audio::resampleClip(*clip, 48000.0));
}
BENCHMARK(BM_ImportStage_Resample44kTo48k)->Unit(benchmark::kMillisecond)->Iterations(5);

// Baseline: the same filter with each whole channel handed to the converter in one call, as the
// import first did; the converter then buffers the whole sound internally.
void BM_ImportStage_Resample44kTo48k_BaselineOneCall(benchmark::State& state)
{
    const auto clip = qv::orvela::AudioDecoderAdapter().decode(SoundFixture::get().at44k());
    for (auto _ : state)
        for (std::size_t c = 0; c < clip->getNumChannels(); ++c)
            benchmark::DoNotOptimize(qv::testing::resampleInOneCall(clip->getChannel(c), 44100.0, 48000.0));
}
BENCHMARK(BM_ImportStage_Resample44kTo48k_BaselineOneCall)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportStage_EncodeFloat48k(benchmark::State& state)
{
    auto& sounds = SoundFixture::get();
    const auto clip = qv::orvela::AudioDecoderAdapter().decode(sounds.at48k());
    for (auto _ : state)
        if (!qv::orvela::AudioEncoderAdapter().encode(*clip, sounds.target("encoded.wav")))
            state.SkipWithError("encode failed");
}
BENCHMARK(BM_ImportStage_EncodeFloat48k)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_ImportStage_WriteDryOfConverted(benchmark::State& state)
{
    auto& sounds = SoundFixture::get();
    qv::orvela::AudioFileConverterAdapter().convert(sounds.at44k(), sounds.target("converted.wav"),
                                                    qv::orvela::core::neverCancelled());
    const auto trimmer = qv::orvela::makeAudioTrimmerAdapter();
    for (auto _ : state)
        if (!trimmer->trim(sounds.target("converted.wav"), sounds.target("dry-only.wav"), 0.0f, 1.0f, 0.0f, 0.0f,
                           qv::orvela::core::neverCancelled()))
            state.SkipWithError("trim failed");
}
BENCHMARK(BM_ImportStage_WriteDryOfConverted)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_ImportStage_DecodeConvertedFloat48k(benchmark::State& state)
{
    auto& sounds = SoundFixture::get();
    qv::orvela::AudioFileConverterAdapter().convert(sounds.at44k(), sounds.target("converted-for-decode.wav"),
                                                    qv::orvela::core::neverCancelled());
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::orvela::AudioDecoderAdapter().decode(sounds.target("converted-for-decode.wav")));
}
BENCHMARK(BM_ImportStage_DecodeConvertedFloat48k)->Unit(benchmark::kMillisecond)->Iterations(5);

// The dry file's parts: cutting the clip, and formatting the WAV without the disk (the file
// writes above also flush the file to the disk before renaming it over the target).
void BM_ImportStage_ClipTrimmer(benchmark::State& state)
{
    const auto clip = qv::orvela::AudioDecoderAdapter().decode(SoundFixture::get().at48k());
    const auto trimmer = core::Factory().createClipTrimmer();
    for (auto _ : state)
        benchmark::DoNotOptimize(trimmer->trim(*clip, 0.0f, 1.0f, 0.0f, 0.0f));
}
BENCHMARK(BM_ImportStage_ClipTrimmer)->Unit(benchmark::kMillisecond)->Iterations(5);

// An output stream that keeps nothing: the WAV formatting's own cost, without the disk and
// without a growing memory block.
class DiscardingStream : public juce::OutputStream
{
public:
    void flush() override {}
    bool setPosition(juce::int64 newPosition) override
    {
        position = newPosition;
        return true;
    }
    juce::int64 getPosition() override { return position; }
    bool write(const void*, size_t numBytes) override
    {
        position += static_cast<juce::int64>(numBytes);
        return true;
    }

private:
    juce::int64 position = 0;
};

void BM_ImportStage_FormatFloatWavWithoutDisk(benchmark::State& state)
{
    const auto clip = qv::orvela::AudioDecoderAdapter().decode(SoundFixture::get().at48k());
    for (auto _ : state)
    {
        DiscardingStream out;
        if (!qv::orvela::writeWavToStream(*clip, 32, out))
            state.SkipWithError("format failed");
    }
}
BENCHMARK(BM_ImportStage_FormatFloatWavWithoutDisk)->Unit(benchmark::kMillisecond)->Iterations(5);

// Baseline: the framework's writer fed from a copy of the clip in one buffer, as the WAV files
// were first written.
void BM_ImportStage_FormatFloatWavWithoutDisk_BaselineBufferCopy(benchmark::State& state)
{
    const auto clip = qv::orvela::AudioDecoderAdapter().decode(SoundFixture::get().at48k());
    for (auto _ : state)
    {
        const auto channels = static_cast<int>(clip->getNumChannels());
        const auto frames = static_cast<int>(clip->getNumFrames());
        juce::AudioBuffer<float> buffer(channels, frames);
        for (int c = 0; c < channels; ++c)
            buffer.copyFrom(c, 0, clip->getChannel(static_cast<std::size_t>(c)).data(), frames);
        auto* out = new DiscardingStream();
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer(
            wav.createWriterFor(out, clip->getSampleRate(), static_cast<unsigned int>(channels), 32, {}, 0));
        if (writer == nullptr || !writer->writeFromAudioSampleBuffer(buffer, 0, frames))
            state.SkipWithError("format failed");
    }
}
BENCHMARK(BM_ImportStage_FormatFloatWavWithoutDisk_BaselineBufferCopy)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
