#include "logic/rooms/RoomDeletePresenter.h"

#include "core/factory/IFactory.h"
#include "core/model/RoomModel.h"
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
        tellWhyNotDeleted(outcome);
        return;
    }
    room.getRoomId().set(std::nullopt);
    // The deleted room's gestures must go too: left in the model they would still be listed and
    // bound to keys, and a render finishing later would bring the deleted folder back. Removing
    // them cancels their renders and unbinds their players. Its name goes with it, or the header
    // would still name a room that no longer exists.
    room.reset();
    room.getName().set({});
    openAnotherRoom();
}

// The room is whole and still open: the user learns which folder keeps it from going.
void RoomDeletePresenter::tellWhyNotDeleted(RoomDeletion outcome)
{
    const std::string why = outcome == RoomDeletion::FilesLocked ? kRoomFilesLockedText : kRoomsFolderLockedText;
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
