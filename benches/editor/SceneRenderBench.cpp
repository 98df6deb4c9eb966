// The observe view's 3D scene at 948 x 571 with five gestures playing: each frame the five
// records (64-point paths) are replaced, as playback does on every clock tick, and the frame that
// request causes is waited for. Requests are spaced a display refresh apart (the scene draws no
// faster), and the time from a request to its frame is the whole frame (rebuilding the five
// record meshes, drawing and the buffer swap). Beside it the baseline: the same request
// cycle on the empty room (no record meshes, no captions), and the CPU part alone (the five record
// builders without any drawing). Reports mean, median and 95th percentile per frame in ms, and
// the CPU time of the whole process per frame (process_cpu_ms: the renderer's threads included,
// which is what a frame costs; the untimed wait between requests costs next to nothing).
// Run under a display with OpenGL, e.g. Mesa's software renderer:
//   xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" orvela_editor_bench --benchmark_filter=Scene
#include "benches/editor/BenchFramework.h"
#include "core/scene/geometry/IGeometryBuilder.h"
#include "editor/views/scene/OpenGLAvailability.h"
#include "logic/factory/Factory.h"
#include "tests/editor/views/scene/OpenGLComponentTestAccess.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <time.h>

namespace
{
using qv::orvela::OpenGLComponentTestAccess;
using qv::orvela::core::TrajectoryVisual;
using qv::orvela::core::Vec3;

constexpr int kWidth = 948;
constexpr int kHeight = 571;
constexpr int kGestures = 5;
constexpr int kPathPoints = 64;
constexpr float kPi = 3.14159265f;

/** Five gestures on loops round the listener in a 6 x 3 x 5 m room, each at its own place along
    its path at playback step `step`, with a level that swells. */
std::vector<TrajectoryVisual> playingRecords(int step)
{
    static const char* const colours[kGestures] = {"FFFF6B6B", "FF4FC3F7", "FFFFD54F", "FF81C784", "FFBA68C8"};
    std::vector<TrajectoryVisual> records(kGestures);
    for (int g = 0; g < kGestures; ++g)
    {
        auto& record = records[static_cast<size_t>(g)];
        const float radius = 0.8f + 0.35f * static_cast<float>(g);
        const float height = -0.6f + 0.3f * static_cast<float>(g);
        for (int i = 0; i < kPathPoints; ++i)
        {
            const float angle = 2.0f * kPi * static_cast<float>(i) / (kPathPoints - 1) + 0.7f * static_cast<float>(g);
            record.path.push_back(
                {radius * std::sin(angle), height + 0.2f * std::sin(3.0f * angle), -radius * std::cos(angle)});
        }
        record.source = record.path[static_cast<size_t>((step + 7 * g) % kPathPoints)];
        record.level = 0.5f + 0.5f * std::sin(0.2f * static_cast<float>(step + g));
        record.name = "Gesture " + std::to_string(g + 1);
        record.colour = colours[g];
    }
    return records;
}

/** The scene in a window on the desktop, built once and left open. */
class Fixture
{
public:
    static Fixture* get()
    {
        static qv::orvela::bench::BenchFramework framework;
        static Fixture fixture;
        return fixture.scene != nullptr ? &fixture : nullptr;
    }

    qv::orvela::OpenGLComponent& getScene() { return *scene; }

    /** Replaces the records and returns the milliseconds until a frame has drawn them. The scene
        draws at most one frame per display refresh: before the timed part, this waits (untimed)
        until a request would draw at once, so that what is timed is the frame alone. */
    double requestFrameAndWait(std::vector<TrajectoryVisual>&& records)
    {
        auto& pacer = OpenGLComponentTestAccess::framePacer(*scene);
        while (pacer.isWaiting())
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        juce::Thread::sleep(static_cast<int>(std::ceil(pacer.getMinimumIntervalMs())) + 1);

        const auto start = std::chrono::steady_clock::now();
        scene->setTrajectories(std::move(records));
        while (!OpenGLComponentTestAccess::drewLatestInput(*scene))
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        return elapsed.count();
    }

private:
    Fixture()
    {
        if (!qv::orvela::systemOffersOpenGL())
            return;
        qv::orvela::core::Factory factory;
        scene = std::make_unique<qv::orvela::OpenGLComponent>(factory);
        window.setBounds(40, 40, kWidth, kHeight);
        window.addAndMakeVisible(*scene);
        scene->setBounds(0, 0, kWidth, kHeight);
        scene->setRoomWidth(6.0f);
        scene->setRoomHeight(3.0f);
        scene->setRoomDepth(5.0f);
        window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        window.setVisible(true);
        const auto end = juce::Time::getMillisecondCounter() + 10000;
        while (OpenGLComponentTestAccess::framesRendered(*scene) < 1 && juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }

    juce::Component window;
    std::unique_ptr<qv::orvela::OpenGLComponent> scene;
};

/** CPU time of the whole process so far, every thread, milliseconds. */
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

void reportFrameTimes(benchmark::State& state, std::vector<double> ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["mean_ms"] = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

/** One frame cycle per iteration: new records (or, for the empty room, an empty list), the frame. */
void runFrames(benchmark::State& state, bool withGestures)
{
    auto* fixture = Fixture::get();
    if (fixture == nullptr)
    {
        state.SkipWithError("no OpenGL on this display");
        return;
    }
    int step = 0;
    // Settle: the first records build every caption texture once, as when playback starts.
    fixture->requestFrameAndWait(withGestures ? playingRecords(step++) : std::vector<TrajectoryVisual>{});
    std::vector<double> ms;
    const double cpuStartMs = processCpuMs();
    for (auto _ : state)
    {
        const double elapsedMs =
            fixture->requestFrameAndWait(withGestures ? playingRecords(step++) : std::vector<TrajectoryVisual>{});
        ms.push_back(elapsedMs);
        state.SetIterationTime(elapsedMs / 1000.0);
    }
    // Every thread of the process: the renderer's own threads draw most of a frame.
    if (!ms.empty())
        state.counters["process_cpu_ms"] = (processCpuMs() - cpuStartMs) / static_cast<double>(ms.size());
    reportFrameTimes(state, std::move(ms));
}

void BM_SceneFrameFiveGesturesPlaying(benchmark::State& state)
{
    runFrames(state, true);
}
BENCHMARK(BM_SceneFrameFiveGesturesPlaying)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_SceneFrameEmptyRoomBaseline(benchmark::State& state)
{
    runFrames(state, false);
}
BENCHMARK(BM_SceneFrameEmptyRoomBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

/** The CPU part of a playing frame: the five record builders on five new records, no drawing. */
void BM_SceneRecordMeshBuildsOnly(benchmark::State& state)
{
    qv::orvela::core::Factory factory;
    std::vector<TrajectoryVisual> records;
    const auto background = qv::orvela::core::parsePackedColour("FF080B10");
    std::vector<std::unique_ptr<qv::orvela::core::IGeometryBuilder>> builders;
    builders.push_back(factory.createTrajectoryGeometryBuilder(records));
    builders.push_back(factory.createSourceGeometryBuilder(records, background));
    builders.push_back(factory.createSourceShadowGeometryBuilder(records));
    builders.push_back(factory.createSourceDropLineGeometryBuilder(records));
    builders.push_back(factory.createHaloGeometryBuilder(records));
    int step = 0;
    for (auto _ : state)
    {
        records = playingRecords(step++);
        for (const auto& builder : builders)
            benchmark::DoNotOptimize(builder->build());
    }
}
BENCHMARK(BM_SceneRecordMeshBuildsOnly)->Unit(benchmark::kMillisecond);
} // namespace
