#pragma once

#include "core/factory/ISynchronizer.h"
#include "core/ports/IClock.h"
#include "core/ports/IOutputMute.h"
#include "core/values/IValue.h"
#include "logic/synchronizers/EngineCommandRetry.h"

#include <memory>

namespace qv::orvela::core
{

/** Silences the engine's output while the room-in-use flag is set, so an instance that only
    watches a room held elsewhere makes no sound. A mute or unmute the engine drops is posted
    again on the retry clock's ticks until taken. Message thread only. */
class RoomInUseMuteSynchronizer : public ISynchronizer, public IValue<bool>::Listener
{
public:
    /** Registers on roomInUse, then posts its current state; roomInUse and mute must outlive
        this. retryClock is owned (an EngineWaitClock in an instance), listened to only while a dropped
        command waits. */
    RoomInUseMuteSynchronizer(IValue<bool>& roomInUse, IOutputMute& mute, std::unique_ptr<IClock> retryClock);
    /** Unregisters from the flag and the clock; posts nothing. */
    ~RoomInUseMuteSynchronizer() override;

    RoomInUseMuteSynchronizer(const RoomInUseMuteSynchronizer&) = delete;
    RoomInUseMuteSynchronizer& operator=(const RoomInUseMuteSynchronizer&) = delete;

    /** Mutes or unmutes the output. */
    void valueChanged(bool inUse) override;

private:
    IValue<bool>& roomInUse;
    IOutputMute& mute;
    std::unique_ptr<IClock> clock;
    EngineCommandRetry retry;
};

} // namespace qv::orvela::core
