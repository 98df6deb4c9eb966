/*
 * Sends the room-in-use flag to the output mute through one retried command. That command reads
 * the flag when it runs, not when it is posted, so a late retry sends the state of that moment.
 */
#include "logic/synchronizers/RoomInUseMuteSynchronizer.h"

#include <utility>

namespace qv::orvela::core
{

RoomInUseMuteSynchronizer::RoomInUseMuteSynchronizer(IValue<bool>& roomInUse, IOutputMute& mute,
                                                     std::unique_ptr<IClock> retryClock)
    : roomInUse(roomInUse),
      mute(mute),
      clock(std::move(retryClock)),
      retry(*clock, {[this] { return this->mute.setMuted(this->roomInUse.get()); }})
{
    roomInUse.addListener(this);
    retry.postAll();
}

RoomInUseMuteSynchronizer::~RoomInUseMuteSynchronizer()
{
    roomInUse.removeListener(this);
}

void RoomInUseMuteSynchronizer::valueChanged(bool)
{
    retry.postAll();
}

} // namespace qv::orvela::core
