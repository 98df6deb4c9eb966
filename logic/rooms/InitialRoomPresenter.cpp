#include "logic/rooms/InitialRoomPresenter.h"

#include "core/units/ProgramConstants.h"

#include <utility>

namespace qv::orvela::core
{

InitialRoomPresenter::InitialRoomPresenter(IShowable& editor, std::unique_ptr<IRoomCreator> roomCreator,
                                           std::unique_ptr<IRoomNameRegistry> nameRegistry, IValue<RoomMode>& roomMode,
                                           IValue<std::optional<std::string>>& roomId)
    : creator(std::move(roomCreator)),
      names(std::move(nameRegistry))
{
    if (roomId.get().has_value())
        return;
    if (creator->createRoom(names->makeUniqueName(kFirstRoomName)))
        return;
    roomMode.set(RoomMode::NewRoom);
    editor.setShown(true);
}

} // namespace qv::orvela::core
