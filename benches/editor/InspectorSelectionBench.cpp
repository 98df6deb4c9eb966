// What selecting a gesture costs the inspector column when the gesture's sound is ten minutes of
// stereo at 48 kHz (a 24-bit WAV, as imported unchanged): building the column for it, laying it
// out at the editor's 277 by 571 and painting it once. "Again" is every selection of a sound
// whose outline the process has decoded before; "FirstTime" decodes the file in the background.
// The baseline beside them is the literal way: the source waveform decoding the whole file on
// every selection and drawing from all of its samples. Run under a display (xvfb-run -a).
#include "benches/editor/BenchFramework.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "core/ports/IOutputLevel.h"
#include "core/rendering/IRenderQueueReadout.h"
#include "core/values/Value.h"
#include "core/views/widgets/IShowable.h"
#include "editor/panels/inspector/InspectorComponent.h"
#include "editor/panels/inspector/SourceWaveformAdapter.h"
#include "editor/panels/trim/DecodedSoundStore.h"
#include "logic/factory/Factory.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/JsonSerializerAdapter.h"
#include "uicore/waveform/Waveform.h"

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
using namespace qv::orvela;

constexpr const char* roomId = "6b0f7c1e-2d4a-4e8b-9c3f-1a5d7e9b2c40";
constexpr const char* sampleName = "0d9e8f7a-6b5c-4d3e-8f1a-2b3c4d5e6f70.wav";
constexpr int minutes = 10;
constexpr double rate = 48000.0;

struct IdleQueue : core::IRenderQueueReadout
{
    std::optional<core::RenderQueueItem> getRunning() const override { return std::nullopt; }
    std::vector<core::RenderQueueItem> getPending() const override { return {}; }
    void addListener(Listener*) override {}
    void removeListener(Listener*) override {}
};

struct QuietOutput : core::IOutputLevel
{
    float getLevel(std::size_t) const override { return 0.0f; }
};

struct NoTrimEditor : core::IShowable
{
    void setShown(bool) override {}
};

/** A private HOME with an open room whose one gesture plays a ten-minute stereo sample; built once. */
class Fixture
{
public:
    static Fixture& get()
    {
        static Fixture fixture;
        return fixture;
    }

    std::unique_ptr<InspectorComponent> selectAndPaint()
    {
        auto inspector = std::make_unique<InspectorComponent>(room.getGesture(0), room, room.getRoomId(), trimEditor,
                                                              jobProgress, queue, output);
        inspector->setBounds(0, 0, 277, 571);
        juce::Graphics g(image);
        inspector->paintEntireComponent(g, true);
        return inspector;
    }

    std::string samplePath() { return AppDataDirectoryAdapter().getSamplePath(roomId, sampleName); }
    core::RoomModel& getRoom() { return room; }
    DecodedSoundStore& getStore() { return *store; }

    /** Paints the column again once its waveform's decode has ended. */
    void waitAndPaint(InspectorComponent& inspector)
    {
        while (store->getPendingCount() > 0)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        juce::Graphics g(image);
        inspector.paintEntireComponent(g, true);
    }

private:
    Fixture()
    {
        home = juce::File::createTempFile("orvela-bench-home");
        home.getChildFile("tmp").createDirectory();
        setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
        setenv("TMPDIR", home.getChildFile("tmp").getFullPathName().toRawUTF8(), 1);
        unsetenv("XDG_CONFIG_HOME");
        AppDataDirectoryAdapter().createRoomFolder(roomId);
        if (!writeLongSample(juce::File(samplePath())))
            std::abort();
        room.getRoomId().set(std::string(roomId));
        room.addGesture("Long", 60);
        room.addSample({"ten-minutes.wav", static_cast<float>(rate), sampleName, 2});
        room.getGesture(0).getSoundfile().set(sampleName);
        // The framework's shutdown list, fonts and desktop come into being with the first column
        // painted: made here, inside this static's construction, they outlive its destruction.
        selectAndPaint();
        store->clear();
    }

    ~Fixture() { home.deleteRecursively(); }

    // A swelling two-tone noise, written a second at a time.
    static bool writeLongSample(const juce::File& file)
    {
        juce::WavAudioFormat wav;
        auto stream = std::make_unique<juce::FileOutputStream>(file);
        std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.get(), rate, 2, 24, {}, 0));
        if (writer == nullptr)
            return false;
        stream.release();
        juce::AudioBuffer<float> second(2, static_cast<int>(rate));
        juce::Random random(42);
        for (int s = 0; s < minutes * 60; ++s)
        {
            const float envelope = 0.2f + 0.7f * std::abs(std::sin(0.05f * static_cast<float>(s)));
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < second.getNumSamples(); ++i)
                    second.setSample(c, i, envelope * (random.nextFloat() * 2.0f - 1.0f));
            if (!writer->writeFromAudioSampleBuffer(second, 0, second.getNumSamples()))
                return false;
        }
        return true;
    }

    qv::orvela::bench::BenchFramework framework;
    // Held as the editor window's trim editor holds it: the store lives as long as the window.
    std::shared_ptr<DecodedSoundStore> store = DecodedSoundStore::shared();
    juce::File home;
    core::RoomModel room{std::make_unique<JsonSerializerAdapter>()};
    NoTrimEditor trimEditor;
    core::Value<float> jobProgress{0.0f};
    IdleQueue queue;
    QuietOutput output;
    juce::Image image{juce::Image::ARGB, 277, 571, true};
};

// Every selection after the first: the previous column goes, the new one is built and painted.
void BM_InspectorSelectGestureAgain(benchmark::State& state)
{
    auto& fixture = Fixture::get();
    auto inspector = fixture.selectAndPaint(); // the first selection decodes the file
    fixture.waitAndPaint(*inspector);
    const auto decodesBefore = fixture.getStore().getDecodeCount();
    for (auto _ : state)
    {
        inspector.reset();
        inspector = fixture.selectAndPaint();
    }
    state.counters["fileDecodes"] = static_cast<double>(fixture.getStore().getDecodeCount() - decodesBefore);
}
BENCHMARK(BM_InspectorSelectGestureAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first selection of that sound in the process: the column is painted at once with the
// waveform loading, the file decodes in the background (counter untilWaveformMs: from the
// selection to the paint with the waveform).
void BM_InspectorSelectGestureFirstTime(benchmark::State& state)
{
    auto& fixture = Fixture::get();
    double untilWaveform = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        fixture.getStore().clear();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        auto inspector = fixture.selectAndPaint();
        state.PauseTiming();
        fixture.waitAndPaint(*inspector);
        untilWaveform += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        inspector.reset();
        state.ResumeTiming();
    }
    state.counters["untilWaveformMs"] = 1000.0 * untilWaveform / static_cast<double>(state.iterations());
}
BENCHMARK(BM_InspectorSelectGestureFirstTime)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Baseline: the source waveform alone, as the literal column built it on every selection: the
// whole file decoded on the message thread, handed over sample for sample, and drawn once.
void BM_SourceWaveformDecodingTheWholeFile(benchmark::State& state)
{
    auto& fixture = Fixture::get();
    auto& gesture = fixture.getRoom().getGesture(0);
    qv::uicore::Waveform waveform;
    waveform.setBounds(0, 0, 259, 48);
    juce::Image image(juce::Image::ARGB, 259, 48, true);
    for (auto _ : state)
    {
        auto presenter = core::Factory().createSourceWaveformPresenter(
            std::make_unique<SourceWaveformAdapter>(waveform), std::make_unique<AppDataDirectoryAdapter>(),
            std::make_unique<AudioDecoderAdapter>(), fixture.getRoom().getRoomId(), gesture.getSoundfile());
        juce::Graphics g(image);
        waveform.paintEntireComponent(g, true);
    }
    state.counters["frames"] = static_cast<double>(waveform.getPainter().getChannels().at(0).size());
}
BENCHMARK(BM_SourceWaveformDecodingTheWholeFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
} // namespace
