#include "fakes/CoreJsonSerializer.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeNotice.h"

#include "core/model/RoomModel.h"
#include "core/ports/IRoomFileWriter.h"
#include "core/values/Value.h"
#include "logic/factory/Factory.h"
#include "logic/synchronizers/RoomAutosaveSynchronizer.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <utility>
#include <vector>

using namespace qv::orvela;
using core::RoomAutosaveSynchronizer;

namespace
{

const std::string kRoomA = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47";
const std::string kRoomB = "0d7a0f64-2c1e-4a53-8b9e-1f6c2d3e4a5b";

struct Written
{
    std::string roomId;
    core::RoomData room;
};

class RecordingWriter : public core::IRoomFileWriter
{
public:
    RecordingWriter(std::vector<Written>& log, int& flushes) : writes(log), flushCount(flushes) {}
    void write(const std::string& roomId, core::RoomData room) override { writes.push_back({roomId, std::move(room)}); }
    void flush() override { ++flushCount; }

private:
    std::vector<Written>& writes;
    int& flushCount;
};

class RoomAutosave : public ::testing::Test
{
protected:
    RoomAutosave()
    {
        room.getRoomId().set(kRoomA);
        room.addGesture("Bee", 60);
        auto ownedClock = std::make_unique<test::FakeClock>();
        clock = ownedClock.get();
        core::Factory factory;
        autosave = factory.createRoomAutosaveSynchronizer(
            room, roomInUse, std::make_unique<RecordingWriter>(writes, flushes), std::move(ownedClock));
    }

    // Ticks until the synchronizer has looked at the model n more times.
    void looks(int n) { clock->tick(n); }

    core::RoomModel room{std::make_unique<test::CoreJsonSerializer>()};
    core::Value<bool> roomInUse{false};
    std::vector<Written> writes;
    int flushes = 0;
    test::FakeClock* clock = nullptr;
    std::unique_ptr<core::ISynchronizer> autosave;
};

} // namespace

TEST_F(RoomAutosave, AnUnchangedRoomIsNeverWritten)
{
    looks(100);
    EXPECT_TRUE(writes.empty());
}

// Every change the model keeps reaches room.json once the model has rested: a value, a gesture
// added, a gesture's own value, a sound added to the pool.
TEST_F(RoomAutosave, WritesEachKindOfChangeOnceTheModelRests)
{
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"room value", [this] { room.getMasterGain().set(-6.0f); }},
        {"gesture added", [this] { room.addGesture("Wasp", 62); }},
        {"gesture value", [this] { room.getGesture(0).getName().set("Bumblebee"); }},
        {"gesture trim", [this] { room.getGesture(0).getTrim().trimEnd->set(0.5f); }},
        {"sample added",
         [this] {
             room.addSample({"bee.wav", 48000.0f, "7c9e6679-7425-40de-944b-e07fc1f90ae7.wav", 2});
         }},
        {"gesture removed", [this] { room.removeGesture(1); }},
    };
    for (const auto& [what, edit] : edits)
    {
        SCOPED_TRACE(what);
        writes.clear();
        edit();
        looks(1); // the look that sees the change
        looks(RoomAutosaveSynchronizer::kQuietLooks - 1);
        EXPECT_TRUE(writes.empty()) << "not before the model has rested";
        looks(1);
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].roomId, kRoomA);
        EXPECT_EQ(room.toJsonOf(writes[0].room), room.toJson());
    }
}

TEST_F(RoomAutosave, ADragWritesOnceAfterItAndOnceASecondWhileItGoesOn)
{
    const int ticksPerSecond = 1000 / RoomAutosaveSynchronizer::kTickIntervalMs;
    // A short drag: a change before every tick for half a second, then rest.
    for (int i = 0; i < ticksPerSecond / 2; ++i)
    {
        room.getWidth().set(5.0f + 0.01f * static_cast<float>(i));
        clock->tick();
    }
    looks(RoomAutosaveSynchronizer::kQuietLooks + 1);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(room.toJsonOf(writes.back().room), room.toJson());

    // A long drag never rests, and still reaches the disk at least once a second.
    writes.clear();
    std::vector<int> writeTicks;
    for (int tick = 0; tick < 4 * ticksPerSecond; ++tick)
    {
        room.getDepth().set(5.0f + 0.01f * static_cast<float>(tick));
        clock->tick();
        if (writeTicks.size() < writes.size())
            writeTicks.push_back(tick);
    }
    ASSERT_GE(writes.size(), 4u);
    EXPECT_LE(writeTicks.front(), ticksPerSecond);
    for (std::size_t i = 1; i < writeTicks.size(); ++i)
        EXPECT_LE(writeTicks[i] - writeTicks[i - 1], ticksPerSecond);
    looks(RoomAutosaveSynchronizer::kQuietLooks + 1);
    EXPECT_EQ(room.toJsonOf(writes.back().room), room.toJson()) << "the drag's end is written once it rests";
}

TEST_F(RoomAutosave, WritesNothingWhileTheRoomIsHeldElsewhereOrNoRoomIsOpen)
{
    roomInUse.set(true);
    room.getMasterGain().set(-6.0f);
    looks(20);
    EXPECT_TRUE(writes.empty());

    roomInUse.set(false);
    room.getRoomId().set(std::nullopt);
    room.getMasterGain().set(-3.0f);
    looks(20);
    EXPECT_TRUE(writes.empty());
}

// Opening another room changes every value of the model: that is the new room as its file holds
// it, not an edit, and the old room's file must not receive it either.
TEST_F(RoomAutosave, OpeningAnotherRoomWritesNothing)
{
    room.getName().set("B");
    room.getRoomId().set(kRoomB);
    looks(20);
    EXPECT_TRUE(writes.empty());
    room.getName().set("B2");
    looks(20);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].roomId, kRoomB);
}

TEST_F(RoomAutosave, EndingWritesAChangeStillWaitingAndWaitsForTheWriter)
{
    room.getMasterGain().set(-6.0f);
    looks(1);
    room.getMasterGain().set(-9.0f); // not even seen by a look yet
    autosave.reset();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(room.toJsonOf(writes[0].room), room.toJson());
    EXPECT_EQ(flushes, 1);
}

TEST(UnreadRoomFileNotice, TellsOnceWhereTheCopyIsKept)
{
    core::Value<std::optional<std::string>> copy{std::string("room-backup-1.json")};
    auto notice = std::make_unique<qv::orvela::testing::FakeNotice>();
    auto* notices = notice.get();
    core::Factory factory;
    auto presenter = factory.createUnreadRoomFileNoticePresenter(copy, std::move(notice));
    ASSERT_EQ(notices->getNotices().size(), 1u) << "a copy kept before the editor opened is told at once";
    EXPECT_NE(notices->getNotices()[0].message.find("room-backup-1.json"), std::string::npos);
    EXPECT_EQ(copy.get(), std::nullopt);
    copy.set(std::string("room-backup-2.json"));
    EXPECT_EQ(notices->getNotices().size(), 2u);
    copy.set(std::nullopt);
    EXPECT_EQ(notices->getNotices().size(), 2u);
}
