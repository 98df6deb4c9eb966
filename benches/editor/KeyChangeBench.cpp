// A gesture's key changed on its card, on the message thread: its dry file and its render are put
// under the new key's names, room.json is written, and the old names go, through the real
// presenter into a real room folder. Each iteration moves the key back and forth between two keys.
// The sizes are a stereo 48 kHz float render (and a dry file of the same size) of one and of five
// minutes, about 23 MB and 115 MB each. Beside it the baseline: the same key change where the
// files are copied (the file system refusing a second name, forced through the writer's fault
// hook), which is what every key change cost while the files were always copied.
// Run on one core: taskset -c 2 ./orvela_editor_bench --benchmark_filter=KeyChange
// The benchmark moves HOME to a temporary folder of its own for the room it changes.
#include "core/factory/IFactory.h"
#include "core/factory/IPresenter.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "core/rooms/names/GestureFileNames.h"
#include "core/rooms/names/RoomFileName.h"
#include "logic/factory/Factory.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/JsonSerializerAdapter.h"
#include "tests/fakes/FakeGestureTable.h"
#include "tests/fakes/FakeNotice.h"
#include "tests/platform/TemporaryHome.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace core = qv::orvela::core;
using qv::orvela::AppDataDirectoryAdapter;
using qv::orvela::AtomicFileWriter;

const std::string roomId = "4c1e9b2d-6a70-4b8c-9d0e-1f2a3b4c5d6e";
constexpr int firstKey = 60;
constexpr int secondKey = 72;

// Bytes of a stereo 48 kHz render of 32-bit floats lasting the given minutes.
std::size_t renderBytes(int minutes)
{
    return static_cast<std::size_t>(minutes) * 60 * 48000 * 2 * 4;
}

// A file of the given size, written once; what it holds does not matter to a key change.
void writeFile(const std::string& path, std::size_t bytes)
{
    juce::FileOutputStream out{juce::File(path)};
    const std::vector<char> block(1 << 20, '\x5a');
    for (std::size_t written = 0; written < bytes; written += block.size())
        out.write(block.data(), std::min(block.size(), bytes - written));
}

/** A room in a temporary HOME with one gesture whose dry file and render lie on the disk, and
    the card presenter that changes its key. */
class KeyChangeFixture
{
public:
    KeyChangeFixture(int minutes, bool linksRefused)
    {
        disk.createRoomFolder(roomId);
        room.getRoomId().set(roomId);
        room.addSample({"loop.wav", 48000.0f, "6d2c1a3b-0e4f-4a5b-8c7d-9e0f1a2b3c4d.wav", 2});
        room.addGesture("Long", firstKey);
        gesture().getSoundfile().set("6d2c1a3b-0e4f-4a5b-8c7d-9e0f1a2b3c4d.wav");
        writeFile(disk.getDryPath(roomId, core::makeDryFileNameOf(*fileNames, gesture())), renderBytes(minutes));
        writeFile(disk.getRenderPath(roomId, fileNames->makeRenderFileName(gesture(), room)), renderBytes(minutes));
        disk.writeTextFile(roomId, core::kRoomFileName, room.toJson());
        auto adapter = linksRefused
                           ? std::make_unique<AppDataDirectoryAdapter>([](AtomicFileWriter::Step step)
                                                                       { return step == AtomicFileWriter::Step::Link; })
                           : std::make_unique<AppDataDirectoryAdapter>();
        presenter = factory.createGestureEditPresenter(table, std::move(adapter),
                                                       std::make_unique<qv::orvela::testing::FakeNotice>(), room);
    }

    // The key the card's key box picks next: the other of the two.
    void changeKey() { table.chooseKey(0, gesture().getKey().get() == firstKey ? secondKey : firstKey); }

    core::Gesture& gesture() { return room.getGesture(0); }

private:
    qv::orvela::test::TemporaryHome home;
    AppDataDirectoryAdapter disk;
    core::Factory factory;
    std::unique_ptr<core::IFileNameGenerator> fileNames = factory.createFileNameGenerator();
    core::RoomModel room{std::make_unique<qv::orvela::JsonSerializerAdapter>()};
    qv::orvela::testing::FakeGestureTable table;
    std::unique_ptr<core::IPresenter> presenter;
};

void runKeyChange(benchmark::State& state, bool linksRefused)
{
    KeyChangeFixture fixture(static_cast<int>(state.range(0)), linksRefused);
    for (auto _ : state)
    {
        const int before = fixture.gesture().getKey().get();
        fixture.changeKey();
        if (fixture.gesture().getKey().get() == before)
        {
            state.SkipWithError("the key did not change");
            break;
        }
    }
    state.counters["MB"] = static_cast<double>(renderBytes(static_cast<int>(state.range(0)))) / 1e6;
}

void BM_KeyChange(benchmark::State& state)
{
    runKeyChange(state, false);
}
BENCHMARK(BM_KeyChange)->Arg(1)->Arg(5)->ArgName("minutes")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KeyChangeCopyingItsFiles(benchmark::State& state)
{
    runKeyChange(state, true);
}
BENCHMARK(BM_KeyChangeCopyingItsFiles)
    ->Arg(1)
    ->Arg(5)
    ->ArgName("minutes")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
