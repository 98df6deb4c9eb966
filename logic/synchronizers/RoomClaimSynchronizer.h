#pragma once

#include "core/factory/ISynchronizer.h"
#include "core/ports/IRoomLock.h"
#include "core/values/IValue.h"

#include <memory>
#include <optional>
#include <string>

namespace qv::orvela::core
{

/** Claims the cross-process lock of the open room whenever the room identifier changes, and
    raises the room-in-use flag when another instance or program holds it (which mutes the output,
    shows the overlay and keeps room.json from being written). A failed claim is not retried until
    the identifier changes again. Does nothing at construction. Message thread only. */
class RoomClaimSynchronizer : public ISynchronizer, public IValue<std::optional<std::string>>::Listener
{
public:
    /** Takes the lock adapter and registers on roomId; roomId and roomInUse must outlive this. */
    RoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock, IValue<std::optional<std::string>>& roomId,
                          IValue<bool>& roomInUse);
    /** Unregisters, releases the claim and destroys the lock adapter. */
    ~RoomClaimSynchronizer() override;

    RoomClaimSynchronizer(const RoomClaimSynchronizer&) = delete;
    RoomClaimSynchronizer& operator=(const RoomClaimSynchronizer&) = delete;

    /** Claims the new room (releasing the previous one), or releases the claim when no room is
        open, and sets the room-in-use flag accordingly. */
    void valueChanged(std::optional<std::string> newRoomId) override;

private:
    std::unique_ptr<IRoomLock> lock;
    IValue<std::optional<std::string>>& roomId;
    IValue<bool>& roomInUse;
    std::optional<std::string> claimedRoomId;
};

} // namespace qv::orvela::core
