#include "logic/rooms/RoomDeletePresenter.h"

#include "core/factory/IFactory.h"
#include "core/model/RoomModel.h"
#include "core/rooms/writing/FoldersInTheWay.h"
#include "core/units/ProgramConstants.h"

#include <algorithm>
#include <utility>

namespace qv::orvela::core
{

RoomDeletePresenter::RoomDeletePresenter(std::unique_ptr<IComboBox> menu, std::unique_ptr<ITextEditor> name,
                                         RoomEditorSliders editorSliders, std::unique_ptr<IAppDataDirectory> appData,
                                         std::unique_ptr<IRoomCatalog> roomCatalog,
                                         std::unique_ptr<IRoomLoader> roomLoader,
                                         std::unique_ptr<INotice> refusalNotice, IShowable& roomEditor,
                                         IValue<RoomMode>& mode, RoomModel& openRoom, IFactory& factory)
    : roomMenu(std::move(menu)),
      nameField(std::move(name)),
      sliders(std::move(editorSliders)),
      directory(std::move(appData)),
      catalog(std::move(roomCatalog)),
      loader(std::move(roomLoader)),
      notice(std::move(refusalNotice)),
      editor(roomEditor),
      roomMode(mode),
      room(openRoom),
      presets(factory.createRoomPresetCatalog())
{
    roomMenu->addListener(this);
}

RoomDeletePresenter::~RoomDeletePresenter()
{
    roomMenu->removeListener(this);
}

void RoomDeletePresenter::selectionChanged(int id)
{
    if (id == deleteRoomCommand)
        deleteOpenRoom();
}

void RoomDeletePresenter::deleteOpenRoom()
{
    const auto roomId = room.getRoomId().get();
    if (!roomId)
        return;
    if (const RoomDeletion outcome = deleteRoomFolderWhole(*directory, *roomId); outcome != RoomDeletion::Deleted)
    {
        tellWhyNotDeleted(*roomId, outcome);
        return;
    }
    // The identifier goes before the gestures: what follows the room then sees it closed, not left
    // for another (an import into it is dropped, not carried on into the deleted folder).
    room.getRoomId().set(std::nullopt);
    // The deleted room's gestures must go too: left in the model they would still be listed and
    // bound to keys, and a render finishing later would bring the deleted folder back. Removing
    // them cancels their renders and unbinds their players. Its name goes with it, or the header
    // would still name a room that no longer exists.
    room.reset();
    room.getName().set({});
    openAnotherRoom();
}

// The room is whole and still open: the user learns which folder keeps it from going. Its files
// go only when the room's folder and each of its own folders can be written to; the folder goes
// from the rooms folder only when that can be.
void RoomDeletePresenter::tellWhyNotDeleted(const std::string& roomId, RoomDeletion outcome)
{
    const bool filesLocked = outcome == RoomDeletion::FilesLocked;
    const auto inTheWay = filesLocked ? findFoldersInTheWay(*directory, roomId,
                                                            {RoomTreeFolder::Room, RoomTreeFolder::Samples,
                                                             RoomTreeFolder::Dry, RoomTreeFolder::Renders})
                                      : findFoldersInTheWay(*directory, roomId, {RoomTreeFolder::Rooms});
    std::string why;
    if (inTheWay.empty())
        why = std::string("can't be deleted: ") +
              (filesLocked ? "its files can't be removed" : "its folder could not be moved out of the rooms folder") +
              ".\nNothing of the room was deleted. Check that the disk can be written to, then try again.";
    else
        why = "can't be deleted: " + nameFolders(inTheWay) + " can't be written to, so " +
              (filesLocked ? "its files can't be removed" : "the room's folder can't be removed from it") +
              ".\nNothing of the room was deleted. " + makeWritableAdvice(inTheWay) + ", then try again.";
    notice->notify(kRoomNotDeletedTitle, "\"" + room.getName().get() + "\" " + why, kOkText);
}

void RoomDeletePresenter::openAnotherRoom()
{
    const auto rooms = catalog->listRooms();
    const auto firstToOpen =
        std::find_if(rooms.begin(), rooms.end(), [](const RoomListEntry& entry) { return entry.problem.empty(); });
    if (firstToOpen != rooms.end())
        loader->loadRoom(firstToOpen->roomId);
    // Without an open room the editor has nothing to show, so the user is asked for a new one;
    // this also covers a first room whose file vanished before it could be loaded.
    if (room.getRoomId().get().has_value())
        return;
    roomMode.set(RoomMode::NewRoom);
    fillNewRoomForm(*nameField, sliders, *presets);
    editor.setShown(true);
}

} // namespace qv::orvela::core
