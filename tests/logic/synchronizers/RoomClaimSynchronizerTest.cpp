/*
 * Checks how one instance claims the room it opens, flags a room held by another, and keeps
 * retrying a refused claim. Tests drive it by setting roomId, then read the result from the claims
 * shared with the fake lock and from roomInUse. Time passes only when a test ticks the fake clock,
 * which has a listener just while a claim is waiting. When a retry succeeds, the room is loaded
 * again while the flag is still up, and the flag falls afterwards. start() has to run before clock
 * or loader is used.
 */
#include "logic/synchronizers/RoomClaimSynchronizer.h"

#include "core/values/IValue.h"
#include "core/values/Value.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeRoomLock.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace qv::orvela::core;
using qv::orvela::test::FakeClock;
using qv::orvela::testing::FakeRoomClaims;
using qv::orvela::testing::FakeRoomLock;

namespace
{

using RoomId = std::optional<std::string>;

// Records the rooms read again, and whether the room was still flagged as in use meanwhile.
class RecordingLoader : public IRoomLoader
{
public:
    explicit RecordingLoader(const Value<bool>& flag) : roomInUse(flag) {}
    // Reads the flag at the moment of the call, so each entry shows whether loading came before
    // the flag was lowered.
    void loadRoom(const std::string& id) override { loads.push_back({id, roomInUse.get()}); }

    struct Load
    {
        std::string roomId;
        bool flaggedWhileLoading;
    };
    std::vector<Load> loads;

private:
    const Value<bool>& roomInUse;
};

class RoomClaim : public ::testing::Test
{
protected:
    // Creates the synchronizer and hands it the clock and the loader. The raw pointers kept in the
    // fixture stay usable only while that synchronizer lives; clockGone is a member of the
    // fixture, so it can still be read once the clock is destroyed.
    std::unique_ptr<ISynchronizer> start()
    {
        Factory factory;
        auto ownedClock = std::make_unique<FakeClock>(&clockGone);
        clock = ownedClock.get();
        auto ownedLoader = std::make_unique<RecordingLoader>(roomInUse);
        loader = ownedLoader.get();
        return factory.createRoomClaimSynchronizer(std::make_unique<FakeRoomLock>(claims), roomId, roomInUse,
                                                   std::move(ownedClock), std::move(ownedLoader));
    }

    FakeRoomClaims claims;
    Value<RoomId> roomId{std::nullopt};
    Value<bool> roomInUse{false};
    FakeClock* clock = nullptr;
    bool clockGone = false;
    RecordingLoader* loader = nullptr;
};

TEST_F(RoomClaim, ConstructionClaimsNothing)
{
    // Set before start(), so the synchronizer meets an identifier that is already there and must
    // not claim it during construction.
    roomId.set("A");
    const auto synchronizer = start();

    EXPECT_TRUE(claims.log.empty());
    EXPECT_FALSE(roomInUse.get());
}

// One sequence of rooms opened and the state it must end in. expectedLog holds the whole history
// of lock calls, while expectedHeld and expectedInUse are compared only after the last identifier
// was set.
struct ClaimCase
{
    const char* name;
    std::vector<std::string> heldElsewhere;
    std::vector<RoomId> opened; // the room identifier's values, in order
    std::vector<std::string> expectedLog;
    RoomId expectedHeld;
    bool expectedInUse;
};

// Prints a case by its name in test output.
void PrintTo(const ClaimCase& c, std::ostream* os)
{
    *os << c.name;
}

class RoomClaimSequences : public RoomClaim, public ::testing::WithParamInterface<ClaimCase>
{
};

TEST_P(RoomClaimSequences, ClaimsEachRoomOpenedAndFlagsTheOnesHeldElsewhere)
{
    const ClaimCase& c = GetParam();
    claims.heldElsewhere.insert(c.heldElsewhere.begin(), c.heldElsewhere.end());
    const auto synchronizer = start();

    // Retries play no part here, as the clock is never ticked; each lock call comes from a change
    // of roomId.
    for (const RoomId& id : c.opened)
        roomId.set(id);

    EXPECT_EQ(claims.log, c.expectedLog);
    EXPECT_EQ(claims.held, c.expectedHeld);
    EXPECT_EQ(roomInUse.get(), c.expectedInUse);
}

// A switch to another room is logged as a single tryLock with no unlock before it; only closing
// the room logs an unlock. In the last row B is claimed, then the refused claim on A gives B up
// too, so nothing is held and the flag is up.
INSTANTIATE_TEST_SUITE_P(
    RoomClaimSynchronizer, RoomClaimSequences,
    ::testing::Values(ClaimCase{"FreeRoomIsClaimed", {}, {"A"}, {"tryLock A"}, "A", false},
                      ClaimCase{"RoomHeldElsewhereRaisesTheFlag", {"A"}, {"A"}, {"tryLock A"}, std::nullopt, true},
                      // A then B held elsewhere: A is released by the claim on B, and no lock is left.
                      ClaimCase{"SwitchToAHeldRoomReleasesThePreviousOne",
                                {"B"},
                                {"A", "B"},
                                {"tryLock A", "tryLock B"},
                                std::nullopt,
                                true},
                      ClaimCase{"FreeRoomAfterAHeldOneClearsTheFlag",
                                {"B"},
                                {"A", "B", "C"},
                                {"tryLock A", "tryLock B", "tryLock C"},
                                "C",
                                false},
                      ClaimCase{"ClosingTheRoomReleasesTheLockAndClearsTheFlag",
                                {"B"},
                                {"B", std::nullopt},
                                {"tryLock B", "unlock"},
                                std::nullopt,
                                false},
                      // Setting the same identifier again notifies nobody, so it claims nothing at once (the
                      // clock's retries do, below).
                      ClaimCase{"SettingTheSameRoomAgainClaimsNothing",
                                {"A"},
                                {"A", "A", "B", "A"},
                                {"tryLock A", "tryLock B", "tryLock A"},
                                std::nullopt,
                                true}),
    [](const ::testing::TestParamInfo<ClaimCase>& info) { return std::string(info.param.name); });

TEST_F(RoomClaim, ReturningToTheHeldRoomAfterItIsFreedClaimsIt)
{
    claims.heldElsewhere.insert("A");
    const auto synchronizer = start();
    roomId.set("A");
    ASSERT_TRUE(roomInUse.get());

    claims.heldElsewhere.clear(); // the other instance closed it
    // roomId already holds A, and setting an equal value notifies nobody, so the test goes through
    // B to have A claimed again without any tick.
    roomId.set("B");
    roomId.set("A");

    EXPECT_EQ(claims.held, RoomId("A"));
    EXPECT_FALSE(roomInUse.get());
}

// The overlay stayed for good after the other instance closed: a refused claim was tried again
// only when the room changed, and the overlay covers the room menu.
TEST_F(RoomClaim, ARefusedClaimIsTriedAgainUntilTheRoomIsFreeThenTheRoomIsReadAgain)
{
    claims.heldElsewhere.insert("A");
    const auto synchronizer = start();
    EXPECT_EQ(clock->getListenerCount(), 0u) << "no clock while nothing waits";
    roomId.set("A");
    ASSERT_TRUE(roomInUse.get());
    EXPECT_EQ(clock->getListenerCount(), 1u);

    // Stops one tick short of the retry, so the single tick that follows must bring exactly one
    // more tryLock.
    clock->tick(RoomClaimSynchronizer::retryTicks - 1);
    EXPECT_EQ(claims.log, std::vector<std::string>{"tryLock A"}) << "a slow beat, not every tick";
    clock->tick();
    EXPECT_EQ(claims.log, (std::vector<std::string>{"tryLock A", "tryLock A"}));
    EXPECT_TRUE(roomInUse.get());
    EXPECT_TRUE(loader->loads.empty());

    claims.heldElsewhere.clear(); // the other instance let the room go
    clock->tick(RoomClaimSynchronizer::retryTicks);
    EXPECT_EQ(claims.held, RoomId("A"));
    EXPECT_FALSE(roomInUse.get());
    ASSERT_EQ(loader->loads.size(), 1u);
    EXPECT_EQ(loader->loads[0].roomId, "A") << "the copy read while it was held may be out of date";
    EXPECT_TRUE(loader->loads[0].flaggedWhileLoading) << "nothing may write the stale copy before";
    EXPECT_EQ(clock->getListenerCount(), 0u);

    clock->tick(2 * RoomClaimSynchronizer::retryTicks);
    // Three calls in all: refused on opening, refused at the first retry, granted at the second.
    EXPECT_EQ(claims.log.size(), 3u) << "a held claim is not tried again";
}

TEST_F(RoomClaim, RetriesStopWhenTheRoomIsLeftAndWithTheSynchronizer)
{
    claims.heldElsewhere = {"A", "B"};
    auto synchronizer = start();
    roomId.set("A");
    roomId.set(std::nullopt); // closed while waiting
    EXPECT_FALSE(roomInUse.get());
    EXPECT_EQ(clock->getListenerCount(), 0u);

    roomId.set("B");
    // B was refused and still waiting; claiming a free room must end that wait just as closing
    // does.
    roomId.set("C"); // another room that is free
    EXPECT_EQ(clock->getListenerCount(), 0u);
    EXPECT_FALSE(roomInUse.get());

    roomId.set("A");
    ASSERT_EQ(clock->getListenerCount(), 1u);
    // Brings the wait to one tick before its retry, so the synchronizer is destroyed with a
    // listener still registered.
    clock->tick(RoomClaimSynchronizer::retryTicks - 1);
    synchronizer.reset(); // leaves the clock before destroying it
    EXPECT_TRUE(clockGone);
}

TEST_F(RoomClaim, DestructionReleasesTheClaimAndStopsFollowingTheRoom)
{
    auto synchronizer = start();
    roomId.set("A");

    synchronizer.reset();

    // The claims belong to the fixture, so the lock's last call can be read after the lock itself
    // is destroyed.
    EXPECT_EQ(claims.log.back(), "unlock");
    EXPECT_FALSE(claims.held.has_value());
    EXPECT_TRUE(claims.destroyed);
    roomId.set("B"); // would reach a destroyed lock if still registered
}

} // namespace
