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

// What the disk does with the writes handed in: they land at once, unless the disk is failing or
// the write is still under way.
struct Disk
{
    bool failing = false;
    bool busy = false;
    bool lastFailed = false;
};

class RecordingWriter : public core::IRoomFileWriter
{
public:
    RecordingWriter(std::vector<Written>& log, int& flushes, Disk& disk) : writes(log), flushCount(flushes), disk(disk)
    {
    }
    void write(const std::string& roomId, core::RoomData room) override
    {
        writes.push_back({roomId, std::move(room)});
        disk.lastFailed = disk.failing;
    }
    void flush() override { ++flushCount; }
    Outcome getOutcome(const std::string&) override
    {
        if (disk.busy)
            return Outcome::Pending;
        return disk.lastFailed ? Outcome::Failed : Outcome::Written;
    }

private:
    std::vector<Written>& writes;
    int& flushCount;
    Disk& disk;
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
        autosave = factory.createRoomAutosaveSynchronizer(room, roomInUse, saveFailing,
                                                          std::make_unique<RecordingWriter>(writes, flushes, disk),
                                                          std::move(ownedClock));
    }

    // Ticks until the synchronizer has looked at the model n more times.
    void looks(int n) { clock->tick(n); }

    core::RoomModel room{std::make_unique<test::CoreJsonSerializer>()};
    core::Value<bool> roomInUse{false};
    core::Value<bool> saveFailing{false};
    Disk disk;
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

// A write that fails (a full disk, a folder that can't be written) is not the end of a change: it
// stays unsaved, the newest state is tried again after pauses that grow from one second to five,
// the user is told from the first failure until a write succeeds, and then all is as before.
TEST_F(RoomAutosave, AFailedWriteIsTriedAgainUntilItSucceedsAndTheUserIsToldMeanwhile)
{
    const auto looksToNextWrite = [this](int limit)
    {
        const auto before = writes.size();
        for (int n = 1; n <= limit; ++n)
        {
            looks(1);
            if (writes.size() > before)
                return n;
        }
        return limit + 1;
    };
    disk.failing = true;
    room.getMasterGain().set(-6.0f);
    EXPECT_EQ(looksToNextWrite(20), 1 + RoomAutosaveSynchronizer::kQuietLooks);
    EXPECT_FALSE(saveFailing.get()) << "not told before the write's outcome is known";

    const int pauses[] = {10, 20, 40, 50, 50};
    static_assert(RoomAutosaveSynchronizer::kFirstRetryLooks == 10 &&
                  RoomAutosaveSynchronizer::kLongestRetryLooks == 50);
    for (const int pause : pauses)
    {
        SCOPED_TRACE(pause);
        // The retry comes `pause` looks after the look that finds the failure; an edit meanwhile
        // brings it no sooner.
        looks(2);
        EXPECT_TRUE(saveFailing.get());
        room.getGesture(0).getName().set("Bee " + std::to_string(pause));
        EXPECT_EQ(looksToNextWrite(100), pause - 1);
        EXPECT_EQ(room.toJsonOf(writes.back().room), room.toJson()) << "the retry writes the newest state";
    }

    disk.failing = false;
    room.getMasterGain().set(-3.0f);
    EXPECT_EQ(looksToNextWrite(100), 1 + 50) << "the look that finds the last failure, then the longest pause";
    EXPECT_EQ(room.toJsonOf(writes.back().room), room.toJson());
    looks(1);
    EXPECT_FALSE(saveFailing.get()) << "the sign stays after the write that succeeded";
    const auto written = writes.size();
    looks(100);
    EXPECT_EQ(writes.size(), written) << "a saved room is not written again";
    room.getMasterGain().set(-1.0f);
    EXPECT_EQ(looksToNextWrite(20), 1 + RoomAutosaveSynchronizer::kQuietLooks) << "back to the usual pace";
}

TEST_F(RoomAutosave, AWriteUnderWayIsNeitherSavedNorFailedUntilItEnds)
{
    disk.failing = true;
    disk.busy = true;
    room.getMasterGain().set(-6.0f);
    looks(1 + RoomAutosaveSynchronizer::kQuietLooks);
    ASSERT_EQ(writes.size(), 1u);
    looks(50);
    EXPECT_FALSE(saveFailing.get());
    EXPECT_EQ(writes.size(), 1u) << "tried again before the first try ended";
    disk.busy = false;
    looks(1);
    EXPECT_TRUE(saveFailing.get());
    // What failed last is written when the instance ends, even with nothing changed since.
    disk.failing = false;
    autosave.reset();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(room.toJsonOf(writes.back().room), room.toJson());
}

TEST_F(RoomAutosave, OpeningAnotherRoomEndsTheFailingSpellOfTheRoomLeft)
{
    disk.failing = true;
    room.getMasterGain().set(-6.0f);
    looks(2 + RoomAutosaveSynchronizer::kQuietLooks);
    ASSERT_TRUE(saveFailing.get());
    disk.failing = false;
    room.getRoomId().set(kRoomB);
    EXPECT_FALSE(saveFailing.get());
    const auto written = writes.size();
    looks(100);
    EXPECT_EQ(writes.size(), written) << "the room opened has nothing to save";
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
