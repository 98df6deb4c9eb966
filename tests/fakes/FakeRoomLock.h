#pragma once

#include "core/ports/IRoomLock.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv::orvela::testing
{

/** Room claims as the test arranges them, kept by the test while a FakeRoomLock works on them:
    rooms held by another instance or program, the claim the adapter holds, and a log. */
struct FakeRoomClaims
{
    /** Rooms that someone else holds: claiming them fails. */
    std::set<std::string> heldElsewhere;
    /** The room this adapter holds, if any. */
    std::optional<std::string> held;
    /** "tryLock <id>" and "unlock", in order. */
    std::vector<std::string> log;
    /** Set when the adapter is destroyed. */
    bool destroyed = false;
};

/** IRoomLock over FakeRoomClaims, with the adapter's rule that a claim first releases the one it
    holds. */
class FakeRoomLock : public core::IRoomLock
{
public:
    explicit FakeRoomLock(FakeRoomClaims& claims) : claims(claims) {}
    ~FakeRoomLock() override { claims.destroyed = true; }

    bool tryLock(const std::string& roomId) override
    {
        claims.log.push_back("tryLock " + roomId);
        claims.held.reset();
        if (claims.heldElsewhere.count(roomId) != 0)
            return false;
        claims.held = roomId;
        return true;
    }

    void unlock() override
    {
        claims.log.push_back("unlock");
        claims.held.reset();
    }

private:
    FakeRoomClaims& claims;
};

} // namespace qv::orvela::testing
