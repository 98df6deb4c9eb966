#include "logic/synchronizers/RoomClaimSynchronizer.h"

#include "core/values/IValue.h"
#include "core/values/Value.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/FakeRoomLock.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

using namespace qv::orvela::core;
using qv::orvela::testing::FakeRoomClaims;
using qv::orvela::testing::FakeRoomLock;

namespace
{

using RoomId = std::optional<std::string>;

class RoomClaim : public ::testing::Test
{
protected:
    std::unique_ptr<ISynchronizer> start()
    {
        Factory factory;
        return factory.createRoomClaimSynchronizer(std::make_unique<FakeRoomLock>(claims), roomId, roomInUse);
    }

    FakeRoomClaims claims;
    Value<RoomId> roomId{std::nullopt};
    Value<bool> roomInUse{false};
};

TEST_F(RoomClaim, ConstructionClaimsNothing)
{
    roomId.set("A");
    const auto synchronizer = start();

    EXPECT_TRUE(claims.log.empty());
    EXPECT_FALSE(roomInUse.get());
}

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

    for (const RoomId& id : c.opened)
        roomId.set(id);

    EXPECT_EQ(claims.log, c.expectedLog);
    EXPECT_EQ(claims.held, c.expectedHeld);
    EXPECT_EQ(roomInUse.get(), c.expectedInUse);
}

INSTANTIATE_TEST_SUITE_P(
    RoomClaimSynchronizer, RoomClaimSequences,
    ::testing::Values(
        ClaimCase{"FreeRoomIsClaimed", {}, {"A"}, {"tryLock A"}, "A", false},
        ClaimCase{"RoomHeldElsewhereRaisesTheFlag", {"A"}, {"A"}, {"tryLock A"}, std::nullopt, true},
        // A then B held elsewhere: A is released by the claim on B, and no lock is left.
        ClaimCase{"SwitchToAHeldRoomReleasesThePreviousOne", {"B"}, {"A", "B"}, {"tryLock A", "tryLock B"},
                  std::nullopt, true},
        ClaimCase{"FreeRoomAfterAHeldOneClearsTheFlag", {"B"}, {"A", "B", "C"},
                  {"tryLock A", "tryLock B", "tryLock C"}, "C", false},
        ClaimCase{"ClosingTheRoomReleasesTheLockAndClearsTheFlag", {"B"}, {"B", std::nullopt}, {"tryLock B", "unlock"},
                  std::nullopt, false},
        // Setting the same identifier again notifies nobody, so a failed claim waits until the
        // room is left and opened again.
        ClaimCase{"FailedClaimIsRetriedOnlyAfterLeavingAndReturning", {"A"}, {"A", "A", "B", "A"},
                  {"tryLock A", "tryLock B", "tryLock A"}, std::nullopt, true}),
    [](const ::testing::TestParamInfo<ClaimCase>& info) { return std::string(info.param.name); });

TEST_F(RoomClaim, ReturningToTheHeldRoomAfterItIsFreedClaimsIt)
{
    claims.heldElsewhere.insert("A");
    const auto synchronizer = start();
    roomId.set("A");
    ASSERT_TRUE(roomInUse.get());

    claims.heldElsewhere.clear(); // the other instance closed it
    roomId.set("B");
    roomId.set("A");

    EXPECT_EQ(claims.held, RoomId("A"));
    EXPECT_FALSE(roomInUse.get());
}

TEST_F(RoomClaim, DestructionReleasesTheClaimAndStopsFollowingTheRoom)
{
    auto synchronizer = start();
    roomId.set("A");

    synchronizer.reset();

    EXPECT_EQ(claims.log.back(), "unlock");
    EXPECT_FALSE(claims.held.has_value());
    EXPECT_TRUE(claims.destroyed);
    roomId.set("B"); // would reach a destroyed lock if still registered
}

} // namespace
