#pragma once

#include "core/factory/IPresenter.h"
#include "core/rooms/loading/RoomsToReopen.h"
#include "core/rooms/names/IRoomNameRegistry.h"
#include "core/rooms/writing/IRoomCreator.h"
#include "core/values/IValue.h"
#include "core/values/RoomMode.h"
#include "core/views/widgets/IShowable.h"

#include <memory>
#include <optional>
#include <string>

namespace qv::orvela::core
{

/** Gives an editor a room to work in: when none is open it opens one of the user's rooms where
    it is given them to reopen (the standalone program: its last room, else the first that opens),
    else it creates "My First Room" (numbered when that name is taken), and when that fails it
    opens the room editor for a new room. A session whose room can't be opened gets no room in its
    place: that room stays the session's, and the editor says why it is not open. Whatever it
    opens, it first has every readable room's name recorded (IRoomNameRegistry::keepNamesTaken).
    It does all of this in its constructor and listens to nothing; built last, so every other presenter already
    follows the room it opens or creates. */
class InitialRoomPresenter : public IPresenter
{
public:
    /** Opens or creates the first room unless roomId already names one or sessionRoomProblem
        tells why the session's room can't be opened; without rooms to reopen it always creates.
        editor, roomMode, roomId and sessionRoomProblem must outlive the constructor call. */
    InitialRoomPresenter(IShowable& editor, std::unique_ptr<IRoomCreator> creator,
                         std::unique_ptr<IRoomNameRegistry> names, IValue<RoomMode>& roomMode,
                         IValue<std::optional<std::string>>& roomId, const IValue<std::string>& sessionRoomProblem,
                         std::optional<RoomsToReopen> reopen = std::nullopt);

private:
    static bool reopenARoom(RoomsToReopen& rooms, const IValue<std::optional<std::string>>& roomId);

    std::unique_ptr<IRoomCreator> creator;
    std::unique_ptr<IRoomNameRegistry> names;
};

} // namespace qv::orvela::core
