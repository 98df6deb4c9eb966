#include "logic/rooms/InitialRoomPresenter.h"

#include "core/units/ProgramConstants.h"

#include <utility>

namespace qv::orvela::core
{

InitialRoomPresenter::InitialRoomPresenter(IShowable& editor, std::unique_ptr<IRoomCreator> roomCreator,
                                           std::unique_ptr<IRoomNameRegistry> nameRegistry, IValue<RoomMode>& roomMode,
                                           IValue<std::optional<std::string>>& roomId,
                                           const IValue<std::string>& sessionRoomProblem,
                                           std::optional<RoomsToReopen> reopen)
    : creator(std::move(roomCreator)),
      names(std::move(nameRegistry))
{
    // Every start looks at every room once, whatever it opens: a room of an older build gets its
    // name record now, before a damaged room.json could leave its name free for a new room.
    names->keepNamesTaken();
    if (roomId.get().has_value() || !sessionRoomProblem.get().empty())
        return;
    if (reopen && reopenARoom(*reopen, roomId))
        return;
    if (creator->createRoom(names->makeUniqueName(kFirstRoomName)))
        return;
    roomMode.set(RoomMode::NewRoom);
    editor.setShown(true);
}

// The last room first; then, in the catalogue's order, every room that looks as if it opens (one
// may still fail to, read a moment later).
bool InitialRoomPresenter::reopenARoom(RoomsToReopen& rooms, const IValue<std::optional<std::string>>& roomId)
{
    if (rooms.lastRoomId)
        rooms.loader->loadRoom(*rooms.lastRoomId);
    if (roomId.get().has_value())
        return true;
    for (const RoomListEntry& entry : rooms.catalog->listRooms())
    {
        if (!entry.problem.empty())
            continue;
        rooms.loader->loadRoom(entry.roomId);
        if (roomId.get().has_value())
            return true;
    }
    return false;
}

} // namespace qv::orvela::core
