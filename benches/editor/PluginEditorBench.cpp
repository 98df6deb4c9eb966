// How long opening and closing the editor window takes on a processor whose room holds 20
// gestures, beside the framework's generic editor on the same processor as the baseline (what a
// host shows for a plug-in without an editor of its own); and what an open editor adds to the
// processor's own idle CPU use while the message loop runs and nothing changes. Run under a
// display (xvfb-run -a).
#include "audio/plugin/PluginProcessor.h"
#include "benches/editor/BenchFramework.h"
#include "core/model/RoomModel.h"
#include "core/rooms/writing/IRoomCreator.h"
#include "editor/shell/PluginEditor.h"
#include "logic/factory/Factory.h"
#include "platform/AppDataDirectoryAdapter.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
constexpr int gestureCount = 20;
constexpr int firstKey = 40;

/** A processor with an open room of 20 gestures, over a private HOME and TMPDIR, built once. */
class Fixture
{
public:
    static Fixture& get()
    {
        static Fixture fixture;
        return fixture;
    }

    qv::orvela::PluginProcessor& getProcessor() { return *processor; }

private:
    Fixture()
    {
        home = juce::File::createTempFile("orvela-bench-home");
        home.getChildFile("tmp").createDirectory();
        setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
        setenv("TMPDIR", home.getChildFile("tmp").getFullPathName().toRawUTF8(), 1);
        unsetenv("XDG_CONFIG_HOME");
        processor = std::make_unique<qv::orvela::PluginProcessor>();
        openRoomWithGestures();
    }

    ~Fixture()
    {
        processor.reset();
        home.deleteRecursively();
    }

    void openRoomWithGestures()
    {
        auto& room = processor->getRoomModel();
        qv::orvela::core::Factory factory;
        auto creator = factory.createRoomCreator(std::make_unique<qv::orvela::AppDataDirectoryAdapter>(), room);
        if (!creator->createRoom("Bench Room"))
            std::abort();
        for (int i = 0; i < gestureCount; ++i)
            room.addGesture("Gesture " + std::to_string(i + 1), firstKey + i);
    }

    qv::orvela::bench::BenchFramework framework;
    juce::File home;
    std::unique_ptr<qv::orvela::PluginProcessor> processor;
};

void BM_PluginEditorOpenAndClose(benchmark::State& state)
{
    auto& processor = Fixture::get().getProcessor();
    for (auto _ : state)
    {
        auto editor = std::make_unique<qv::orvela::PluginEditor>(processor);
        benchmark::DoNotOptimize(editor.get());
        editor.reset();
    }
    state.counters["gestures"] = static_cast<double>(processor.getRoomModel().getGestureCount());
}
BENCHMARK(BM_PluginEditorOpenAndClose)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GenericEditorOpenAndClose(benchmark::State& state)
{
    auto& processor = Fixture::get().getProcessor();
    for (auto _ : state)
    {
        auto editor = std::make_unique<juce::GenericAudioProcessorEditor>(processor);
        benchmark::DoNotOptimize(editor.get());
        editor.reset();
    }
}
BENCHMARK(BM_GenericEditorOpenAndClose)->Unit(benchmark::kMillisecond)->UseRealTime();

// One second of the idle message loop, with no editor (argument 0, the baseline: the processor's
// clocks and threads) or with one open (argument 1). The CPU column is the whole process's CPU
// time in that second, so CPU / 10 is the share of one core in percent.
void BM_IdleSecond(benchmark::State& state)
{
    auto& processor = Fixture::get().getProcessor();
    std::unique_ptr<qv::orvela::PluginEditor> editor;
    if (state.range(0) != 0)
        editor = std::make_unique<qv::orvela::PluginEditor>(processor);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(500);
    for (auto _ : state)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1000);
    state.SetLabel(editor != nullptr ? "editor open" : "no editor");
}
BENCHMARK(BM_IdleSecond)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
} // namespace
