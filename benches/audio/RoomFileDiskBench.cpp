// room.json on disk for the largest room the editors make: a save (the text made and written
// with its flush, as the autosave's writer thread and a host's save do) and an open (the file
// read and loaded into the model); and a file far larger than any room, which must cost no more
// than the largest room. The rooms folder is made in a temporary home, never the user's.
#include "core/json/JsonConverter.h"
#include "core/model/RoomModel.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/JsonSerializerAdapter.h"
#include "tests/platform/TemporaryHome.h"
#include "tests/support/LargestRoom.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
using namespace qv::orvela;

const std::string kRoom = "5b0e4c3a-9d21-4f6e-8a7b-1c2d3e4f5a6b";

struct LargestRoomOnDisk
{
    LargestRoomOnDisk()
    {
        directory.createRoomFolder(kRoom);
        room.loadJson(core::JsonConverter(std::make_unique<JsonSerializerAdapter>()).toJson(test::makeLargestRoom()));
        directory.writeTextFile(kRoom, "room.json", room.toJson());
    }

    test::TemporaryHome home;
    AppDataDirectoryAdapter directory;
    core::RoomModel room{std::make_unique<JsonSerializerAdapter>()};
};

void BM_SaveRoomAtEveryBoundToDisk(benchmark::State& state)
{
    LargestRoomOnDisk disk;
    for (auto _ : state)
        benchmark::DoNotOptimize(disk.directory.writeTextFile(kRoom, "room.json", disk.room.toJson()));
}
BENCHMARK(BM_SaveRoomAtEveryBoundToDisk)->Unit(benchmark::kMillisecond);

void BM_OpenRoomAtEveryBoundFromDisk(benchmark::State& state)
{
    LargestRoomOnDisk disk;
    core::RoomModel opened{std::make_unique<JsonSerializerAdapter>()};
    for (auto _ : state)
        benchmark::DoNotOptimize(opened.loadJson(*disk.directory.readTextFile(kRoom, "room.json")));
}
BENCHMARK(BM_OpenRoomAtEveryBoundFromDisk)->Unit(benchmark::kMillisecond);

// 256 MB of white space after a room: what is read of it, and refused.
void BM_OpenFileFarLargerThanAnyRoom(benchmark::State& state)
{
    LargestRoomOnDisk disk;
    const juce::File file = AppDataDirectoryAdapter::getAppDataRoot().getChildFile(kRoom).getChildFile("room.json");
    {
        juce::FileOutputStream out(file);
        out.setPosition(0);
        out.truncate();
        const std::string room = "{\"name\": \"Huge\"}";
        out.write(room.data(), room.size());
        const std::string blanks(1 << 20, ' ');
        for (int i = 0; i < 256; ++i)
            out.write(blanks.data(), blanks.size());
    }
    core::RoomModel opened{std::make_unique<JsonSerializerAdapter>()};
    for (auto _ : state)
        benchmark::DoNotOptimize(opened.loadJson(*disk.directory.readTextFile(kRoom, "room.json")));
}
BENCHMARK(BM_OpenFileFarLargerThanAnyRoom)->Unit(benchmark::kMillisecond);

} // namespace
