#include "logic/synchronizers/RoomAutosaveSynchronizer.h"

#include "core/model/RoomModel.h"

#include <algorithm>
#include <utility>

namespace qv::orvela::core
{

RoomAutosaveSynchronizer::RoomAutosaveSynchronizer(RoomModel& roomModel, IValue<bool>& inUse, IValue<bool>& failing,
                                                   std::unique_ptr<IRoomFileWriter> fileWriter,
                                                   std::unique_ptr<IClock> tickClock)
    : room(roomModel),
      roomInUse(inUse),
      saveFailing(failing),
      writer(std::move(fileWriter)),
      clock(std::move(tickClock)),
      seen(roomModel.toData())
{
    room.getRoomId().addListener(this);
    clock->addListener(this);
}

RoomAutosaveSynchronizer::~RoomAutosaveSynchronizer()
{
    clock->removeListener(this);
    room.getRoomId().removeListener(this);
    RoomData now = room.toData();
    if (unsaved || now != seen)
    {
        seen = std::move(now);
        save();
    }
    writer->flush();
}

void RoomAutosaveSynchronizer::valueChanged(std::optional<std::string>)
{
    changesSeen = ModelChangeCount::get();
    seen = room.toData();
    unsaved = false;
    // Whoever opens another room saves the one it leaves first, and leaves it open when that
    // fails: a failing spell of the previous room ends here.
    writingRoomId.reset();
    failures = 0;
    saveFailing.set(false);
}

void RoomAutosaveSynchronizer::onClockTick()
{
    look();
}

void RoomAutosaveSynchronizer::look()
{
    checkWrite();
    if (takeNewSnapshot())
    {
        quietLooks = 0;
        if (!unsaved)
        {
            // The first change since the last write: the longest delay counts from here.
            unsaved = true;
            unsavedLooks = 0;
            return;
        }
    }
    else if (!unsaved)
    {
        return;
    }
    else
    {
        ++quietLooks;
    }
    if (failures > 0)
    {
        // After a failure the pause decides when to try again, however the edits go on.
        if (!writingRoomId && --retryLooks < 0)
            save();
        return;
    }
    if (quietLooks >= kQuietLooks || ++unsavedLooks >= kLongestDelayLooks)
        save();
}

// A snapshot is taken only when something of a model changed since the last look: a room at
// rest costs one load a look, however large it is. True when the model differs from the last
// snapshot.
bool RoomAutosaveSynchronizer::takeNewSnapshot()
{
    const auto changes = ModelChangeCount::get();
    if (changes == changesSeen)
        return false;
    changesSeen = changes;
    RoomData now = room.toData();
    if (now == seen)
        return false;
    seen = std::move(now);
    return true;
}

// What the writer made of the snapshot handed in last. A failed one makes the room unsaved
// again, whatever the model holds by now: the retry writes its newest state.
void RoomAutosaveSynchronizer::checkWrite()
{
    if (!writingRoomId)
        return;
    const auto outcome = writer->getOutcome(*writingRoomId);
    if (outcome == IRoomFileWriter::Outcome::Pending)
        return;
    writingRoomId.reset();
    if (outcome == IRoomFileWriter::Outcome::Written)
    {
        failures = 0;
        saveFailing.set(false);
        return;
    }
    unsaved = true;
    retryLooks = std::min(kFirstRetryLooks << std::min(failures, 8), kLongestRetryLooks);
    ++failures;
    saveFailing.set(true);
}

bool RoomAutosaveSynchronizer::maySave() const
{
    return room.getRoomId().get().has_value() && !roomInUse.get();
}

void RoomAutosaveSynchronizer::save()
{
    unsaved = false;
    if (!maySave())
        return;
    writingRoomId = room.getRoomId().get();
    writer->write(*writingRoomId, seen);
}

} // namespace qv::orvela::core
