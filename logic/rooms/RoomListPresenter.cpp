#include "logic/rooms/RoomListPresenter.h"

#include "core/units/ProgramConstants.h"
#include "logic/rooms/RoomSaveFailureTexts.h"

#include <utility>

namespace qv::orvela::core
{

RoomListPresenter::RoomListPresenter(std::unique_ptr<IRoomMenu> roomMenu, std::unique_ptr<IRoomCatalog> roomCatalog,
                                     std::unique_ptr<IRoomLoader> roomLoader, std::unique_ptr<IRoomSaver> roomSaver,
                                     std::unique_ptr<INotice> saveNotice,
                                     IValue<std::optional<std::string>>& openRoomId, IValue<bool>& openRoomInUse)
    : menu(std::move(roomMenu)),
      catalog(std::move(roomCatalog)),
      loader(std::move(roomLoader)),
      saver(std::move(roomSaver)),
      notice(std::move(saveNotice)),
      roomId(openRoomId),
      roomInUse(openRoomInUse)
{
    menu->addListener(this);
}

RoomListPresenter::~RoomListPresenter()
{
    menu->removeListener(this);
}

void RoomListPresenter::menuOpening()
{
    menu->setRooms(catalog->listRooms());
}

void RoomListPresenter::roomChosen(const RoomListEntry& entry)
{
    // A room whose file is damaged is not opened (nor the open room left): the user is told why.
    if (!entry.problem.empty())
    {
        notice->notify(kRoomCannotOpenTitle, entry.problem, kOkText);
        return;
    }
    // The entry belongs to the menu; keep the identifier in case the menu changes meanwhile.
    const std::string chosenRoomId = entry.roomId;
    if (!saveOpenRoom())
    {
        notice->notify(kRoomNotSavedTitle, kRoomNotSavedText, kOkText);
        return;
    }
    loader->loadRoom(chosenRoomId);
}

bool RoomListPresenter::saveOpenRoom()
{
    // With no room open there is nothing to lose. A room held by another instance belongs to
    // that instance: writing our copy would overwrite its changes.
    if (!roomId.get().has_value() || roomInUse.get())
        return true;
    return saver->saveRoom();
}

} // namespace qv::orvela::core
