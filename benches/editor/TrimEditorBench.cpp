// The trim editor on ten minutes of stereo 48 kHz sound (a 24-bit WAV, as a 48 kHz import keeps
// it): opening it with the sound not yet decoded (to the first paint, and until the waveform has
// arrived from the background decode) and with it decoded already, reopening it, and
// one zoom step at several depths, each with the paint it causes. Baselines beside them: decoding
// the same file whole with the framework's reader, which any first open must do at least, and the
// waveform's window the literal way, its samples copied out of the cache for the waveform to
// summarise again. Run under a display: xvfb-run -a.
#include "benches/editor/BenchFramework.h"
#include "core/model/RoomModel.h"
#include "core/model/SampleData.h"
#include "core/ports/ISamplePlayer.h"
#include "core/rendering/IClipRetirement.h"
#include "core/rooms/writing/IRoomCreator.h"
#include "editor/panels/trim/SoundfileCache.h"
#include "editor/panels/trim/TrimComponent.h"
#include "editor/panels/trim/WaveformViewAdapter.h"
#include "editor/shell/overlays/ConfirmationComponent.h"
#include "logic/factory/Factory.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/JsonSerializerAdapter.h"
#include "tests/uicore/MouseTestSupport.h"

#include <benchmark/benchmark.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
constexpr int sampleRate = 48000;
constexpr int seconds = 600;

/** A player that plays nothing: the benchmarks never press play. */
class SilentPlayer : public qv::orvela::core::ISamplePlayer
{
public:
    bool setBinauralClip(const qv::orvela::core::AudioClip*) override { return true; }
    bool setDryClip(const qv::orvela::core::AudioClip*) override { return true; }
    void startAt(std::size_t) override {}
    void play() override {}
    void togglePlay() override {}
    void stopAt(std::size_t) override {}
    void stop() override {}
    bool isPlaying() const override { return false; }
    float getPlayhead() const override { return 0.0f; }
};

class KeptClips : public qv::orvela::core::IClipRetirement
{
public:
    void retire(std::shared_ptr<const qv::orvela::core::AudioClip>) override {}
};

/** Writes ten minutes of two detuned sines under a slow swell, block by block. */
bool writeTenMinutes(const juce::File& file)
{
    juce::WavAudioFormat wav;
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.get(), sampleRate, 2, 24, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release();
    constexpr int block = sampleRate;
    juce::AudioBuffer<float> buffer(2, block);
    for (int b = 0; b < seconds; ++b)
    {
        for (int i = 0; i < block; ++i)
        {
            const double t = b + static_cast<double>(i) / sampleRate;
            const double swell = 0.5 + 0.5 * std::sin(0.05 * t);
            buffer.setSample(0, i, static_cast<float>(swell * std::sin(2.0 * M_PI * 220.0 * t)));
            buffer.setSample(1, i, static_cast<float>(swell * std::sin(2.0 * M_PI * 221.5 * t)));
        }
        if (!writer->writeFromAudioSampleBuffer(buffer, 0, block))
            return false;
    }
    return true;
}

/** An open room whose selected gesture's sound is the ten-minute file, in a private HOME. */
class Fixture
{
public:
    static Fixture& get()
    {
        static Fixture fixture;
        return fixture;
    }

    qv::orvela::core::RoomModel& getRoom() { return room; }
    const std::string& getSamplePath() const { return samplePath; }

    /** A trim editor of the editor window's size on the room, hidden as the window builds it. */
    std::unique_ptr<qv::orvela::TrimComponent> makeEditor()
    {
        auto editor = std::make_unique<qv::orvela::TrimComponent>(room, player, retirement, notices);
        editor->setBounds(0, 0, 960, 700);
        return editor;
    }

private:
    Fixture()
    {
        home = juce::File::createTempFile("orvela-bench-home");
        home.getChildFile("tmp").createDirectory();
        setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
        setenv("TMPDIR", home.getChildFile("tmp").getFullPathName().toRawUTF8(), 1);
        unsetenv("XDG_CONFIG_HOME");
        qv::orvela::core::Factory factory;
        if (!factory.createRoomCreator(std::make_unique<qv::orvela::AppDataDirectoryAdapter>(), room)
                 ->createRoom("Bench Room"))
            std::abort();
        const std::string roomId = room.getRoomId().get().value_or("");
        const std::string sampleName = "ten-minutes.wav";
        samplePath = qv::orvela::AppDataDirectoryAdapter().getSamplePath(roomId, sampleName);
        if (!writeTenMinutes(juce::File(samplePath)))
            std::abort();
        room.addSample({"ten minutes.wav", static_cast<float>(sampleRate), sampleName, 2});
        room.addGesture("Ten minutes", 60);
        room.getGesture(0).getSoundfile().set(sampleName);
        room.getSelectedIndex().set(0);
    }

    ~Fixture() { home.deleteRecursively(); }

    qv::orvela::bench::BenchFramework framework;
    juce::File home;
    qv::orvela::core::RoomModel room{std::make_unique<qv::orvela::JsonSerializerAdapter>()};
    std::string samplePath;
    SilentPlayer player;
    KeptClips retirement;
    qv::orvela::ConfirmationComponent notices;
};

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void paint(juce::Component& component)
{
    auto image = component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
    benchmark::DoNotOptimize(image.getPixelAt(0, 0));
}

void click(juce::Button& button)
{
    qv::test::MouseDriver mouse(button);
    mouse.click(button.getWidth() / 2.0f, button.getHeight() / 2.0f);
}

// Opening a fresh editor on the selected gesture, to its first paint: with argument 0 nothing is
// decoded yet, so the views show their loading state while the file decodes in the background
// (counter untilWaveformMs: from the click to the paint with the whole sound in both views);
// with argument 1 the store holds the file already (as for a gesture whose sample was opened or
// selected before), which leaves filling the views and the first paint.
void BM_TrimEditorOpen(benchmark::State& state)
{
    auto& fixture = Fixture::get();
    const bool decoded = state.range(0) != 0;
    double untilWaveform = 0.0;
    for (auto _ : state)
    {
        auto editor = fixture.makeEditor();
        if (decoded && !editor->getSoundCache().load(fixture.getSamplePath()))
            state.SkipWithError("the sound did not load");
        const auto start = Clock::now();
        editor->setShown(true);
        paint(*editor);
        state.SetIterationTime(secondsSince(start));
        while (editor->getSoundCache().isLoading())
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        paint(*editor);
        untilWaveform += secondsSince(start);
        if (editor->getWaveform().getPainter().isEmpty())
            state.SkipWithError("the sound never arrived");
        editor.reset();
    }
    state.counters["untilWaveformMs"] = 1000.0 * untilWaveform / static_cast<double>(state.iterations());
    state.SetLabel(decoded ? "sound decoded already" : "first time: decodes in the background");
}
BENCHMARK(BM_TrimEditorOpen)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
/** Shows the editor and waits for its sound. */
void openAndWait(qv::orvela::TrimComponent& editor)
{
    editor.setShown(true);
    while (editor.getSoundCache().isLoading())
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
}

// Reopening after Cancel: the sound is decoded already.
void BM_TrimEditorReopen(benchmark::State& state)
{
    auto editor = Fixture::get().makeEditor();
    openAndWait(*editor);
    for (auto _ : state)
    {
        editor->setShown(false);
        editor->setShown(true);
        paint(*editor);
    }
}
BENCHMARK(BM_TrimEditorReopen)->Unit(benchmark::kMillisecond);

// One zoom step and its paint, alternating in and out between a window of 2^-depth of the sound
// and half of that: depth 0 is the whole sound, depth 12 about 7000 frames, shown sample by sample.
void BM_TrimEditorZoomStep(benchmark::State& state)
{
    auto editor = Fixture::get().makeEditor();
    openAndWait(*editor);
    for (int i = 0; i < state.range(0); ++i)
        click(editor->getZoomInButton());
    bool zoomIn = true;
    for (auto _ : state)
    {
        click(zoomIn ? editor->getZoomInButton() : editor->getZoomOutButton());
        paint(*editor);
        zoomIn = !zoomIn;
    }
    state.counters["windowFrames"] = static_cast<double>(sampleRate) * seconds / std::pow(2.0, state.range(0));
}
BENCHMARK(BM_TrimEditorZoomStep)->Arg(0)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);

// Baseline: the framework's reader decoding the whole file into fresh vectors.
void BM_DecodeWholeFileBaseline(benchmark::State& state)
{
    const juce::File file(Fixture::get().getSamplePath());
    for (auto _ : state)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
        const auto frames = static_cast<std::size_t>(reader->lengthInSamples);
        std::vector<std::vector<float>> channels(2, std::vector<float>(frames));
        float* destinations[] = {channels[0].data(), channels[1].data()};
        reader->read(destinations, 2, 0, static_cast<int>(frames));
        benchmark::DoNotOptimize(channels[1].back());
    }
}
BENCHMARK(BM_DecodeWholeFileBaseline)->Iterations(5)->Unit(benchmark::kMillisecond);

// The waveform's part of a zoom step, its new window and its paint: from the cache's summary (what
// the editor does) and, as the baseline, the literal way, the window's samples copied out of the
// cache for the waveform to summarise again.
void waveformWindowSteps(benchmark::State& state, bool fromSummary)
{
    const auto& path = Fixture::get().getSamplePath();
    qv::orvela::SoundfileCache cache;
    cache.load(path);
    qv::uicore::Waveform waveform;
    waveform.setSize(691, 307);
    qv::orvela::WaveformViewAdapter adapter(waveform, cache);
    const float wide = static_cast<float>(std::pow(2.0, -static_cast<double>(state.range(0))));
    bool narrow = false;
    for (auto _ : state)
    {
        const float width = narrow ? wide / 2.0f : wide;
        const float start = 0.5f - width / 2.0f;
        if (fromSummary)
            adapter.showSoundfile(path, start, start + width);
        else
            waveform.setChannels(cache.readRange(path, start, start + width));
        paint(waveform);
        narrow = !narrow;
    }
}

void BM_WaveformWindowFromSummary(benchmark::State& state)
{
    waveformWindowSteps(state, true);
}
BENCHMARK(BM_WaveformWindowFromSummary)->Arg(0)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);

void BM_WaveformWindowFromSamplesBaseline(benchmark::State& state)
{
    waveformWindowSteps(state, false);
}
BENCHMARK(BM_WaveformWindowFromSamplesBaseline)->Arg(0)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);
} // namespace
