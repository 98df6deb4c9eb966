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
    seen = room.toData();
    unsaved = false;
}

void RoomAutosaveSynchronizer::onClockTick()
{
    RoomData now = room.toData();
    if (now != seen)
    {
        seen = std::move(now);
        quietTicks = 0;
        if (!unsaved)
            unsavedTicks = 0;
        unsaved = true;
    }
    else
    {
        ++quietTicks;
    }
    if (!unsaved)
        return;
    ++unsavedTicks;
    if (quietTicks >= kQuietTicks || unsavedTicks >= kLongestDelayTicks)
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
        writer->write(*room.getRoomId().get(), room.toJsonOf(seen));
}

} // namespace qv::orvela::core
