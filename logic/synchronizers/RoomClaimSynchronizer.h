#pragma once

#include "core/factory/ISynchronizer.h"
#include "core/ports/IClock.h"
#include "core/ports/IRoomLock.h"
#include "core/rooms/loading/IRoomLoader.h"
#include "core/values/IValue.h"

#include <memory>
#include <optional>
#include <string>

namespace qv::orvela::core
{

/** Claims the cross-process lock of the open room whenever the room identifier changes, and
    raises the room-in-use flag when another instance or program holds it (which mutes the output,
    shows the overlay and keeps room.json from being written).

    While the flag is up the claim is tried again on a slow beat of the clock (about twice a
    second), so that the instance comes back by itself once the other one lets the room go. A
    late claim first reads the room again from disk: the copy loaded while the other instance held
    it may be out of date, and saving it would undo the other instance's work. Only then does the
    flag clear. The clock runs only while a claim waits. Does nothing at construction. Message
    thread only. */
class RoomClaimSynchronizer : public ISynchronizer,
                              public IValue<std::optional<std::string>>::Listener,
                              public IClock::Listener
{
public:
    /** Clock ticks between two tries of a refused claim. */
    static constexpr int retryTicks = 30;

    /** Takes the lock adapter, the clock of the retries and the loader that reads a late-claimed
        room again; registers on roomId. roomId and roomInUse must outlive this. */
    RoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock, IValue<std::optional<std::string>>& roomId,
                          IValue<bool>& roomInUse, std::unique_ptr<IClock> retryClock,
                          std::unique_ptr<IRoomLoader> reloader);
    /** Stops retrying, unregisters, releases the claim and destroys the lock adapter. */
    ~RoomClaimSynchronizer() override;

    RoomClaimSynchronizer(const RoomClaimSynchronizer&) = delete;
    RoomClaimSynchronizer& operator=(const RoomClaimSynchronizer&) = delete;

    /** Claims the new room (releasing the previous one), or releases the claim when no room is
        open, and sets the room-in-use flag accordingly. */
    void valueChanged(std::optional<std::string> newRoomId) override;

    /** Every retryTicks ticks while the flag is up: tries the claim again. */
    void onClockTick() override;

private:
    void retryClaim();
    void setRetrying(bool shouldRetry);

    std::unique_ptr<IRoomLock> lock;
    IValue<std::optional<std::string>>& roomId;
    IValue<bool>& roomInUse;
    std::unique_ptr<IClock> clock;
    std::unique_ptr<IRoomLoader> loader;
    std::optional<std::string> claimedRoomId;
    bool retrying = false;
    int ticksSinceTry = 0;
};

} // namespace qv::orvela::core
