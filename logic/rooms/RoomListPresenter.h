#pragma once

#include "core/factory/IPresenter.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/rooms/loading/IRoomCatalog.h"
#include "core/rooms/loading/IRoomLoader.h"
#include "core/rooms/writing/IRoomSaver.h"
#include "core/values/IValue.h"
#include "core/views/IRoomMenu.h"
#include "core/views/widgets/INotice.h"

#include <memory>
#include <optional>
#include <string>

namespace qv::orvela::core
{

/** The header's room menu: lists the rooms on disk each time it opens and switches to the room
    the user picks. The open room is written first so that its edits survive the switch; when
    that write fails the user is told and the room stays open. A room claimed by another
    instance is never written. Pushes nothing at construction. */
class RoomListPresenter : public IPresenter, public IRoomMenu::Listener
{
public:
    /** Takes the menu and services it owns and registers on the menu. roomId (the open room's
        identifier) and roomInUse (true while another instance holds the room) must outlive this. */
    RoomListPresenter(std::unique_ptr<IRoomMenu> menu, std::unique_ptr<IRoomCatalog> catalog,
                      std::unique_ptr<IRoomLoader> loader, std::unique_ptr<IRoomSaver> saver,
                      std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<INotice> notice,
                      IValue<std::optional<std::string>>& roomId, IValue<bool>& roomInUse);
    /** Unregisters from the menu. */
    ~RoomListPresenter() override;

    RoomListPresenter(const RoomListPresenter&) = delete;
    RoomListPresenter& operator=(const RoomListPresenter&) = delete;

    /** Rebuilds the menu from the rooms on disk. */
    void menuOpening() override;
    /** Saves the open room, then opens the chosen one. The open room chosen again is only
        saved, unless another instance holds it: then it is read back. A room that can't be
        opened only brings up the notice with the reason. */
    void roomChosen(const RoomListEntry& entry) override;

private:
    bool saveOpenRoom();

    std::unique_ptr<IRoomMenu> menu;
    std::unique_ptr<IRoomCatalog> catalog;
    std::unique_ptr<IRoomLoader> loader;
    std::unique_ptr<IRoomSaver> saver;
    std::unique_ptr<IAppDataDirectory> directory;
    std::unique_ptr<INotice> notice;
    IValue<std::optional<std::string>>& roomId;
    IValue<bool>& roomInUse;
};

} // namespace qv::orvela::core
