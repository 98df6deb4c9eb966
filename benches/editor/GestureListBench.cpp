// The gesture list: painting it with 128 cards (at the edit view's size, and tall enough to show
// every card), beside the empty list's frame as the baseline; and the sound import that runs on
// the message thread when a 44.1 kHz file is dropped on a card (convert to 48 kHz, write the dry
// file), beside the import of the same sound at 48 kHz (copied, then its dry file) as the
// baseline, with the conversion's stages measured one by one to show where the time goes.
// Run under a display (xvfb-run -a) and on one core (taskset -c 2).
#include "benches/editor/BenchFramework.h"
#include "audio/ClipResampling.h"
#include "core/editing/IClipTrimmer.h"
#include "core/model/RoomModel.h"
#include "core/model/TrajectoryNode.h"
#include "core/rendering/GestureRenderStates.h"
#include "editor/panels/AudioFileConverterAdapter.h"
#include "editor/panels/AudioTrimmerAdapter.h"
#include "editor/panels/gesture_list/GestureComponent.h"
#include "editor/shell/overlays/ConfirmationComponent.h"
#include "logic/factory/Factory.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/AudioEncoderAdapter.h"
#include "platform/JsonSerializerAdapter.h"
#include "platform/WavStreamWriting.h"

#include <benchmark/benchmark.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace core = qv::orvela::core;

constexpr int listWidth = 284;  // the list column of the 948 by 571 edit view
constexpr int listHeight = 571;
constexpr int cardHeight = 60;
constexpr int frameHeight = 97; // everything of the panel but the list

// A curved path of four nodes, different for every gesture.
std::vector<core::TrajectoryNode> makePath(int seed)
{
    std::vector<core::TrajectoryNode> nodes;
    for (int i = 0; i < 4; ++i)
    {
        const float angle = 0.4f * static_cast<float>(seed) + 1.6f * static_cast<float>(i);
        const core::Vec3 p { 0.8f * std::cos(angle), 0.0f, 0.8f * std::sin(angle) };
        const core::Vec3 in { p.x - 0.2f * std::sin(angle), 0.0f, p.z + 0.2f * std::cos(angle) };
        const core::Vec3 out { p.x + 0.2f * std::sin(angle), 0.0f, p.z - 0.2f * std::cos(angle) };
        nodes.push_back({ p, in, out, true, true });
    }
    return nodes;
}

/** A room of 128 gestures on every key with their own paths and a few render marks, and an
    empty room, each shown in a gesture list. No room is open, so nothing reaches the disk. */
class ListFixture
{
public:
    static ListFixture& get()
    {
        static ListFixture fixture;
        return fixture;
    }

    qv::orvela::GestureComponent& full() { return *fullList; }
    qv::orvela::GestureComponent& empty() { return *emptyList; }

private:
    ListFixture()
    {
        for (int key = 0; key < 128; ++key)
        {
            room.addGesture("Gesture " + std::to_string(key + 1), key);
            room.getGesture(static_cast<std::size_t>(key)).getTrajectory().set(makePath(key));
        }
        for (int i = 0; i < 128; i += 3)
            renderStates.setState(&room.getGesture(static_cast<std::size_t>(i)), 1 + i % 4);
        room.getSelectedIndex().set(2);
        fullList = std::make_unique<qv::orvela::GestureComponent>(room, renderStates, notices);
        emptyList = std::make_unique<qv::orvela::GestureComponent>(emptyRoom, renderStates, notices);
    }

    qv::orvela::bench::BenchFramework framework;
    core::RoomModel room { std::make_unique<qv::orvela::JsonSerializerAdapter>() };
    core::RoomModel emptyRoom { std::make_unique<qv::orvela::JsonSerializerAdapter>() };
    core::GestureRenderStates renderStates;
    qv::orvela::ConfirmationComponent notices;
    std::unique_ptr<qv::orvela::GestureComponent> fullList;
    std::unique_ptr<qv::orvela::GestureComponent> emptyList;
};

void paintList(benchmark::State& state, qv::orvela::GestureComponent& list, int height)
{
    list.setSize(listWidth, height);
    juce::Image image(juce::Image::ARGB, listWidth, height, true);
    for (auto _ : state)
    {
        juce::Graphics g(image);
        list.paintEntireComponent(g, false);
        benchmark::ClobberMemory();
    }
    state.counters["cardsShown"] = static_cast<double>(std::max(height - frameHeight, 0) / cardHeight);
}

void BM_PaintGestureList_EmptyFrame(benchmark::State& state)
{
    paintList(state, ListFixture::get().empty(), listHeight);
}
BENCHMARK(BM_PaintGestureList_EmptyFrame)->Unit(benchmark::kMillisecond);

void BM_PaintGestureList_128Cards_EditViewSize(benchmark::State& state)
{
    paintList(state, ListFixture::get().full(), listHeight);
}
BENCHMARK(BM_PaintGestureList_128Cards_EditViewSize)->Unit(benchmark::kMillisecond);

void BM_PaintGestureList_128Cards_AllShown(benchmark::State& state)
{
    paintList(state, ListFixture::get().full(), 128 * cardHeight + frameHeight);
}
BENCHMARK(BM_PaintGestureList_128Cards_AllShown)->Unit(benchmark::kMillisecond);

// ---- Import -------------------------------------------------------------------------------

constexpr double seconds = 60.0;

/** A 60 s stereo 24-bit sound at 44.1 kHz and the same at 48 kHz, written once. */
class SoundFixture
{
public:
    static SoundFixture& get()
    {
        static SoundFixture fixture;
        return fixture;
    }

    std::string at44k() const { return folder.getChildFile("sound-44k.wav").getFullPathName().toStdString(); }
    std::string at48k() const { return folder.getChildFile("sound-48k.wav").getFullPathName().toStdString(); }
    std::string target(const char* name) const { return folder.getChildFile(name).getFullPathName().toStdString(); }

    ~SoundFixture() { folder.deleteRecursively(); }

private:
    SoundFixture()
    {
        folder = juce::File::createTempFile("orvela-import-bench");
        folder.createDirectory();
        write(folder.getChildFile("sound-44k.wav"), 44100.0);
        write(folder.getChildFile("sound-48k.wav"), 48000.0);
    }

    static void write(const juce::File& file, double rate)
    {
        const int frames = static_cast<int>(seconds * rate);
        juce::AudioBuffer<float> buffer(2, frames);
        juce::Random random(7);
        for (int i = 0; i < frames; ++i)
        {
            const auto t = static_cast<double>(i) / rate;
            buffer.setSample(0, i, 0.4f * static_cast<float>(std::sin(2.0 * juce::MathConstants<double>::pi * 440.0 * t))
                                       + 0.05f * (random.nextFloat() - 0.5f));
            buffer.setSample(1, i, 0.4f * static_cast<float>(std::sin(2.0 * juce::MathConstants<double>::pi * 660.0 * t))
                                       + 0.05f * (random.nextFloat() - 0.5f));
        }
        juce::WavAudioFormat wav;
        auto stream = std::make_unique<juce::FileOutputStream>(file);
        std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.get(), rate, 2, 24, {}, 0));
        if (writer == nullptr)
            std::abort();
        stream.release();
        writer->writeFromAudioSampleBuffer(buffer, 0, frames);
    }

    juce::File folder;
};

void BM_Import44kConvertAndWriteDry(benchmark::State& state)
{
    auto& sounds = SoundFixture::get();
    qv::orvela::AudioFileConverterAdapter converter;
    const auto trimmer = qv::orvela::makeAudioTrimmerAdapter();
    for (auto _ : state)
    {
        if (!converter.convert(sounds.at44k(), sounds.target("sample.wav"))
            || !trimmer->trim(sounds.target("sample.wav"), sounds.target("dry.wav"), 0.0f, 1.0f, 0.0f, 0.0f))
            state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_Import44kConvertAndWriteDry)->Unit(benchmark::kMillisecond)->Iterations(5);

// Baseline: what the importer does with a 48 kHz file of the same length.
void BM_Import48kCopyAndWriteDry(benchmark::State& state)
{
    auto& sounds = SoundFixture::get();
    const auto trimmer = qv::orvela::makeAudioTrimmerAdapter();
    for (auto _ : state)
    {
        const juce::File sample(sounds.target("sample48.wav"));
        if (!juce::File(sounds.at48k()).copyFileTo(sample)
            || !trimmer->trim(sounds.target("sample48.wav"), sounds.target("dry48.wav"), 0.0f, 1.0f, 0.0f, 0.0f))
            state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_Import48kCopyAndWriteDry)->Unit(benchmark::kMillisecond)->Iterations(5);

// The conversion's stages on their own.
void BM_ImportStage_Decode44k(benchmark::State& state)
{
    auto& sounds = SoundFixture::get();
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::orvela::AudioDecoderAdapter().decode(sounds.at44k()));
}
BENCHMARK(BM_ImportStage_Decode44k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportStage_Resample44kTo48k(benchmark::State& state)
{
    const auto clip = qv::orvela::AudioDecoderAdapter().decode(SoundFixture::get().at44k());
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::orvela::audio::resampleClip(*clip, 48000.0));
}
BENCHMARK(BM_ImportStage_Resample44kTo48k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportStage_EncodeFloat48k(benchmark::State& state)
{
    auto& sounds = SoundFixture::get();
    const auto clip = qv::orvela::AudioDecoderAdapter().decode(sounds.at48k());
    for (auto _ : state)
        if (!qv::orvela::AudioEncoderAdapter().encode(*clip, sounds.target("encoded.wav")))
            state.SkipWithError("encode failed");
}
BENCHMARK(BM_ImportStage_EncodeFloat48k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportStage_WriteDryOfConverted(benchmark::State& state)
{
    auto& sounds = SoundFixture::get();
    qv::orvela::AudioFileConverterAdapter().convert(sounds.at44k(), sounds.target("converted.wav"));
    const auto trimmer = qv::orvela::makeAudioTrimmerAdapter();
    for (auto _ : state)
        if (!trimmer->trim(sounds.target("converted.wav"), sounds.target("dry-only.wav"), 0.0f, 1.0f, 0.0f, 0.0f))
            state.SkipWithError("trim failed");
}
BENCHMARK(BM_ImportStage_WriteDryOfConverted)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportStage_DecodeConvertedFloat48k(benchmark::State& state)
{
    auto& sounds = SoundFixture::get();
    qv::orvela::AudioFileConverterAdapter().convert(sounds.at44k(), sounds.target("converted-for-decode.wav"));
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
} // namespace
