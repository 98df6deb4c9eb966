#pragma once

#include "core/factory/ISynchronizer.h"
#include "core/model/RoomData.h"
#include "core/ports/IClock.h"
#include "core/ports/IRoomFileWriter.h"
#include "core/values/IValue.h"

#include <memory>
#include <optional>
#include <string>

namespace qv::orvela::core
{

class RoomModel;

/** Keeps the open room's room.json on what the model holds, so that a crash or a kill costs at
    most the last second of work. On every clock tick it compares a snapshot of the model with
    the last one it saw; a change is written once the model has rested for a quarter of a second,
    or a second after the first unsaved change while edits go on (a drag or a knob turn writes
    once, a long drag once a second). Only an instance that holds the room's claim writes: while
    the room is in use elsewhere nothing is written. Opening another room starts from that room as
    it was loaded. Message thread only; the write itself happens on the writer's thread. */
class RoomAutosaveSynchronizer : public ISynchronizer,
                                 public IClock::Listener,
                                 public IValue<std::optional<std::string>>::Listener
{
public:
    /** Ticks of quiet after the last change before it is written (16 ms ticks). */
    static constexpr int kQuietTicks = 15;
    /** Ticks after the first unsaved change by which it is written however edits go on. */
    static constexpr int kLongestDelayTicks = 60;

    /** Registers on the model's room identifier and on clock (owned, a 16 ms message-thread
        clock); room and roomInUse must outlive this. */
    RoomAutosaveSynchronizer(RoomModel& room, IValue<bool>& roomInUse, std::unique_ptr<IRoomFileWriter> writer,
                             std::unique_ptr<IClock> clock);
    /** Writes a change still waiting, then waits for the writer to finish. */
    ~RoomAutosaveSynchronizer() override;

    RoomAutosaveSynchronizer(const RoomAutosaveSynchronizer&) = delete;
    RoomAutosaveSynchronizer& operator=(const RoomAutosaveSynchronizer&) = delete;

    /** Compares the model with what it saw last and writes a change that is due. */
    void onClockTick() override;
    /** Another room is open: what it holds now is what its file holds. */
    void valueChanged(std::optional<std::string> roomId) override;

private:
    bool maySave() const;
    void save();

    RoomModel& room;
    IValue<bool>& roomInUse;
    std::unique_ptr<IRoomFileWriter> writer;
    std::unique_ptr<IClock> clock;
    RoomData seen;
    bool unsaved = false;
    int quietTicks = 0;
    int unsavedTicks = 0;
};

} // namespace qv::orvela::core
