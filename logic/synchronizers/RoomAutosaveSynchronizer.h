#pragma once

#include "core/factory/ISynchronizer.h"
#include "core/model/RoomData.h"
#include "core/ports/IClock.h"
#include "core/ports/IRoomFileWriter.h"
#include "core/values/IValue.h"
#include "core/values/ModelChangeCount.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qv::orvela::core
{

class RoomModel;

/** Keeps the open room's room.json on what the model holds, so that a crash or a kill costs at
    most the last second of work. On every tick of its clock (10 times a second) it compares
    a snapshot of the model with the last one it saw, so whatever the model keeps, today's values
    and tomorrow's, is covered without a listener on each of them. The snapshot is only taken
    when ModelChangeCount moved since the last look (a change anywhere moves it): a room at rest
    costs one load a look, a look at a changed full room tens of microseconds. Its clock is the
    process's shared slow timer, which the editor's own looks already wake. A change is written
    once two looks in a row have found the model at rest, or a second after the first unsaved
    change while edits go on: a drag or a knob turn writes once, a long drag once a second.
    A change counts as saved only once the writer reports its write done. A failed write (a full
    disk, a folder that can't be written) leaves it unsaved: the room's newest state is written
    again after a pause of a second, doubled with each failure in a row up to five seconds, and
    saveFailing stays set from the first failure until a write succeeds, for the editor to show. Only an instance that holds the
    room's claim writes: while the room is in use elsewhere nothing is written. Opening another
    room starts from that room as it was loaded. Message thread only; the snapshot is turned into
    text and written on the writer's thread. */
class RoomAutosaveSynchronizer : public ISynchronizer,
                                 public IClock::Listener,
                                 public IValue<std::optional<std::string>>::Listener
{
public:
    /** The interval of the clock it is given, in milliseconds: one look at the model a tick. */
    static constexpr int kTickIntervalMs = 100;
    /** Looks in a row that find the model unchanged before a change is written. */
    static constexpr int kQuietLooks = 2;
    /** Looks after the one that found the first unsaved change by which it is written however
        edits go on: the change is on disk within a second of being made. */
    static constexpr int kLongestDelayLooks = 8;
    /** The retry after a failed write comes this many looks after the look that finds it failed;
        each further failure in a row doubles the pause. */
    static constexpr int kFirstRetryLooks = 10;
    /** The longest pause between two retries, in looks. */
    static constexpr int kLongestRetryLooks = 50;

    /** Registers on the model's room identifier and on clock (owned, a message-thread clock of
        kTickIntervalMs); room, roomInUse and saveFailing must outlive this. */
    RoomAutosaveSynchronizer(RoomModel& room, IValue<bool>& roomInUse, IValue<bool>& saveFailing,
                             std::unique_ptr<IRoomFileWriter> writer, std::unique_ptr<IClock> clock);
    /** Writes a change still waiting, then waits for the writer to finish. */
    ~RoomAutosaveSynchronizer() override;

    RoomAutosaveSynchronizer(const RoomAutosaveSynchronizer&) = delete;
    RoomAutosaveSynchronizer& operator=(const RoomAutosaveSynchronizer&) = delete;

    /** Looks at the model and writes a change that is due. */
    void onClockTick() override;
    /** Another room is open: what it holds now is what its file holds. */
    void valueChanged(std::optional<std::string> roomId) override;

private:
    void look();
    bool takeNewSnapshot();
    void checkWrite();
    bool maySave() const;
    void save();

    RoomModel& room;
    IValue<bool>& roomInUse;
    IValue<bool>& saveFailing;
    std::unique_ptr<IRoomFileWriter> writer;
    std::unique_ptr<IClock> clock;
    std::uint64_t changesSeen = ModelChangeCount::get();
    RoomData seen;
    bool unsaved = false;
    int quietLooks = 0;
    int unsavedLooks = 0;
    // The room whose snapshot was handed to the writer and not yet reported written or failed.
    std::optional<std::string> writingRoomId;
    // Failed writes in a row, and looks left before the next try.
    int failures = 0;
    int retryLooks = 0;
};

} // namespace qv::orvela::core
