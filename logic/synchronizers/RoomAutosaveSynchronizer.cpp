#include "logic/synchronizers/RoomAutosaveSynchronizer.h"

#include "core/model/RoomModel.h"

#include <utility>

namespace qv::orvela::core
{

RoomAutosaveSynchronizer::RoomAutosaveSynchronizer(RoomModel& roomModel, IValue<bool>& inUse,
                                                   std::unique_ptr<IRoomFileWriter> fileWriter,
                                                   std::unique_ptr<IClock> tickClock)
    : room(roomModel),
      roomInUse(inUse),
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
}

void RoomAutosaveSynchronizer::onClockTick()
{
    look();
}

// A snapshot is taken only when something of a model changed since the last look: a room at
// rest costs one load a look, however large it is.
void RoomAutosaveSynchronizer::look()
{
    bool changed = false;
    const auto changes = ModelChangeCount::get();
    if (changes != changesSeen)
    {
        changesSeen = changes;
        RoomData now = room.toData();
        if (now != seen)
        {
            seen = std::move(now);
            changed = true;
        }
    }
    if (changed)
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
    if (quietLooks >= kQuietLooks || ++unsavedLooks >= kLongestDelayLooks)
        save();
}

bool RoomAutosaveSynchronizer::maySave() const
{
    return room.getRoomId().get().has_value() && !roomInUse.get();
}

void RoomAutosaveSynchronizer::save()
{
    unsaved = false;
    if (maySave())
        writer->write(*room.getRoomId().get(), seen);
}

} // namespace qv::orvela::core
