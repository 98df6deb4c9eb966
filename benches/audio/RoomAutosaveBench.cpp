// What keeping room.json on the model costs the message thread, for a full room of 128 gestures:
// a look that finds nothing changed (paid about 8 times a second), and an edit from the change to
// the snapshot handed to the writer thread. The writer thread's own share (the JSON text and the
// write with its disk flush) is the baseline: the same write done on the message thread through
// the rooms folder adapter, as every save did before. Run with HOME pointing at a scratch folder.
#include "core/model/RoomModel.h"
#include "core/ports/IClock.h"
#include "core/ports/IRoomFileWriter.h"
#include "core/values/ModelChangeCount.h"
#include "core/values/Value.h"
#include "logic/factory/Factory.h"
#include "logic/synchronizers/RoomAutosaveSynchronizer.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/JsonSerializerAdapter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace qv::orvela;

const std::string kRoom = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47";

class ManualClock : public core::IClock
{
public:
    void addListener(Listener* l) override { listener = l; }
    void removeListener(Listener*) override { listener = nullptr; }
    void tick() { listener->onClockTick(); }

private:
    Listener* listener = nullptr;
};

class DiscardingWriter : public core::IRoomFileWriter
{
public:
    void write(const std::string&, core::RoomData room) override { benchmark::DoNotOptimize(room.name); }
    void flush() override {}
    Outcome getOutcome(const std::string&) override { return Outcome::Written; }
};

void fillRoom(core::RoomModel& room)
{
    room.getRoomId().set(kRoom);
    room.getName().set("Full Room");
    for (int key = 0; key < 128; ++key)
    {
        room.addGesture("Gesture " + std::to_string(key), key);
        auto& gesture = room.getGesture(static_cast<std::size_t>(key));
        gesture.getSoundfile().set("7c9e6679-7425-40de-944b-e07fc1f90ae7.wav");
        std::vector<core::TrajectoryNode> nodes;
        for (int n = 0; n < 8; ++n)
        {
            const float x = static_cast<float>(n) * 0.1f;
            nodes.push_back({{x, 0.5f, -x}, {x - 0.05f, 0.5f, -x}, {x + 0.05f, 0.5f, -x}, false, false});
        }
        gesture.getTrajectory().set(nodes);
    }
}

struct AutosaveFixture
{
    AutosaveFixture()
    {
        fillRoom(room);
        auto ownedClock = std::make_unique<ManualClock>();
        clock = ownedClock.get();
        core::Factory factory;
        autosave = factory.createRoomAutosaveSynchronizer(room, inUse, saveFailing,
                                                          std::make_unique<DiscardingWriter>(), std::move(ownedClock));
    }

    core::RoomModel room{std::make_unique<JsonSerializerAdapter>()};
    core::Value<bool> inUse{false};
    core::Value<bool> saveFailing{false};
    ManualClock* clock = nullptr;
    std::unique_ptr<core::ISynchronizer> autosave;
};

// The synchronizer looks at the room on every tick of its clock.
void tickToNextLook(ManualClock& clock)
{
    clock.tick();
}

void BM_AutosaveLookNothingChanged128(benchmark::State& state)
{
    AutosaveFixture fixture;
    for (auto _ : state)
        tickToNextLook(*fixture.clock);
}
BENCHMARK(BM_AutosaveLookNothingChanged128)->Unit(benchmark::kMicrosecond);

// The same room at rest, while something else of the process's models changed before every
// look (another instance's room, the editor's state): the look takes and compares a snapshot.
void BM_AutosaveLookAfterAChangeElsewhere128(benchmark::State& state)
{
    AutosaveFixture fixture;
    for (auto _ : state)
    {
        core::ModelChangeCount::bump();
        tickToNextLook(*fixture.clock);
    }
}
BENCHMARK(BM_AutosaveLookAfterAChangeElsewhere128)->Unit(benchmark::kMicrosecond);

// One edit, then the ticks until it is handed to the writer: what an edit costs in all.
void BM_AutosaveEditWritten128(benchmark::State& state)
{
    AutosaveFixture fixture;
    float gain = 0.0f;
    for (auto _ : state)
    {
        gain = gain == 0.0f ? -1.0f : 0.0f;
        fixture.room.getMasterGain().set(gain);
        for (int i = 0; i <= core::RoomAutosaveSynchronizer::kQuietLooks; ++i)
            tickToNextLook(*fixture.clock);
    }
}
BENCHMARK(BM_AutosaveEditWritten128)->Unit(benchmark::kMicrosecond);

// Baseline: the text made and written on the message thread, flush included.
void BM_BaselineWriteOnMessageThread128(benchmark::State& state)
{
    core::RoomModel room{std::make_unique<JsonSerializerAdapter>()};
    fillRoom(room);
    AppDataDirectoryAdapter directory;
    directory.createRoomFolder(kRoom);
    for (auto _ : state)
        benchmark::DoNotOptimize(directory.writeTextFile(kRoom, "room.json", room.toJson()));
}
BENCHMARK(BM_BaselineWriteOnMessageThread128)->Unit(benchmark::kMillisecond);

} // namespace
