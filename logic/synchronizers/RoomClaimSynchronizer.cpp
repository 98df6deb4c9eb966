#include "logic/synchronizers/RoomClaimSynchronizer.h"

#include <utility>

namespace qv::orvela::core
{

RoomClaimSynchronizer::RoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock,
                                             IValue<std::optional<std::string>>& roomId, IValue<bool>& roomInUse)
    : lock(std::move(lock)), roomId(roomId), roomInUse(roomInUse)
{
    roomId.addListener(this);
}

RoomClaimSynchronizer::~RoomClaimSynchronizer()
{
    roomId.removeListener(this);
    lock->unlock();
}

void RoomClaimSynchronizer::valueChanged(std::optional<std::string> newRoomId)
{
    if (newRoomId && claimedRoomId == newRoomId)
        return;

    claimedRoomId.reset();
    if (! newRoomId)
    {
        lock->unlock();
        roomInUse.set(false);
        return;
    }
    // tryLock releases the previous room first, so a refused claim leaves no lock held at all.
    if (lock->tryLock(*newRoomId))
    {
        claimedRoomId = std::move(newRoomId);
        roomInUse.set(false);
        return;
    }
    roomInUse.set(true);
}

} // namespace qv::orvela::core
