/*
 * Serialises the model and writes the text over the open room's file. With no room open nothing is
 * written and the result is false, as for a failed write.
 */
#include "core/rooms/writing/RoomSaver.h"

#include "core/model/RoomModel.h"
#include "core/rooms/names/RoomFileName.h"

#include <utility>

namespace qv::orvela::core
{

RoomSaver::RoomSaver(std::unique_ptr<IAppDataDirectory> appData, RoomModel& room)
    : directory(std::move(appData)),
      model(&room)
{
}

bool RoomSaver::saveRoom()
{
    const auto roomId = model->getRoomId().get();
    if (!roomId)
        return false;
    return directory->writeTextFile(*roomId, kRoomFileName, model->toJson());
}

} // namespace qv::orvela::core
