#include "logic/rooms/RoomListPresenter.h"

#include "core/units/ProgramConstants.h"
#include "logic/rooms/RoomSaveFailureTexts.h"

#include <utility>

namespace qv::orvela::core
{

RoomListPresenter::RoomListPresenter(std::unique_ptr<IRoomMenu> roomMenu, std::unique_ptr<IRoomCatalog> roomCatalog,
                                     std::unique_ptr<IRoomLoader> roomLoader, std::unique_ptr<IRoomSaver> roomSaver,
                                     std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<INotice> saveNotice,
                                     IValue<std::optional<std::string>>& openRoomId, IValue<bool>& openRoomInUse)
    : menu(std::move(roomMenu)),
      catalog(std::move(roomCatalog)),
      loader(std::move(roomLoader)),
      saver(std::move(roomSaver)),
      directory(std::move(appData)),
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
    const bool openHereAlready = roomId.get() == chosenRoomId && !roomInUse.get();
    if (!saveOpenRoom())
    {
        const auto inTheWay = findFoldersInTheWay(*directory, *roomId.get(), {RoomTreeFolder::Room});
        notice->notify(kRoomNotSavedTitle, makeRoomNotSavedText(inTheWay), kOkText);
        return;
    }
    // The room open here, once written, is what its file says: reading it back would only put new
    // gestures in place of the same ones, dropping a sound being imported into one of them and the
    // files its import is writing. A room held by another instance is read back: that instance may
    // have changed it.
    if (openHereAlready)
        return;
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
