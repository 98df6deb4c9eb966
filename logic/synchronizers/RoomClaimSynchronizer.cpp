#include "logic/synchronizers/RoomClaimSynchronizer.h"

#include <utility>

namespace qv::orvela::core
{

RoomClaimSynchronizer::RoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock,
                                             IValue<std::optional<std::string>>& roomId, IValue<bool>& roomInUse,
                                             std::unique_ptr<IClock> retryClock, std::unique_ptr<IRoomLoader> reloader)
    : lock(std::move(lock)),
      roomId(roomId),
      roomInUse(roomInUse),
      clock(std::move(retryClock)),
      loader(std::move(reloader))
{
    roomId.addListener(this);
}

RoomClaimSynchronizer::~RoomClaimSynchronizer()
{
    setRetrying(false);
    roomId.removeListener(this);
    lock->unlock();
}

void RoomClaimSynchronizer::valueChanged(std::optional<std::string> newRoomId)
{
    if (newRoomId && claimedRoomId == newRoomId)
        return;

    claimedRoomId.reset();
    if (!newRoomId)
    {
        lock->unlock();
        setRetrying(false);
        roomInUse.set(false);
        return;
    }
    // tryLock releases the previous room first, so a refused claim leaves no lock held at all.
    if (lock->tryLock(*newRoomId))
    {
        claimedRoomId = std::move(newRoomId);
        setRetrying(false);
        roomInUse.set(false);
        return;
    }
    roomInUse.set(true);
    setRetrying(true);
}

void RoomClaimSynchronizer::onClockTick()
{
    if (++ticksSinceTry < retryTicks)
        return;
    ticksSinceTry = 0;
    retryClaim();
}

void RoomClaimSynchronizer::retryClaim()
{
    const std::optional<std::string> openRoom = roomId.get();
    if (!openRoom || claimedRoomId)
    {
        setRetrying(false);
        return;
    }
    if (!lock->tryLock(*openRoom))
        return;
    claimedRoomId = openRoom;
    setRetrying(false);
    // Still flagged while it reads: nothing writes the stale copy in the meantime. Loading the
    // same room sets the same identifier, which tells nobody.
    loader->loadRoom(*openRoom);
    roomInUse.set(false);
}

void RoomClaimSynchronizer::setRetrying(bool shouldRetry)
{
    if (shouldRetry == retrying)
        return;
    retrying = shouldRetry;
    ticksSinceTry = 0;
    if (retrying)
        clock->addListener(this);
    else
        clock->removeListener(this);
}

} // namespace qv::orvela::core
