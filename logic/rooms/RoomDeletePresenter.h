#pragma once

#include "core/factory/IPresenter.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/rooms/IRoomCatalog.h"
#include "core/rooms/IRoomLoader.h"
#include "core/values/IValue.h"
#include "core/values/RoomMode.h"
#include "core/views/widgets/IComboBox.h"
#include "core/views/widgets/IShowable.h"
#include "core/views/widgets/ITextEditor.h"

#include <memory>

namespace qv::orvela::core
{

class RoomModel;

/** "Delete Room" in the room menu: deletes the open room's folder without asking, closes and
    empties the room (no gesture of it stays listed, playable or rendering into its folder), then
    opens the first room left by name, or the room editor for a new room when none opens.
    Pushes nothing at construction. */
class RoomDeletePresenter : public IPresenter, public IComboBox::Listener
{
public:
    /** The room menu's command identifier this presenter acts on. */
    static constexpr int deleteRoomCommand = 4;

    /** Takes the menu, name field and services it owns and registers on the menu. editor,
        roomMode and room must outlive this. */
    RoomDeletePresenter(std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField,
                        std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IRoomCatalog> catalog,
                        std::unique_ptr<IRoomLoader> loader, IShowable& editor, IValue<RoomMode>& roomMode,
                        RoomModel& room);
    /** Unregisters from the menu. */
    ~RoomDeletePresenter() override;

    RoomDeletePresenter(const RoomDeletePresenter&) = delete;
    RoomDeletePresenter& operator=(const RoomDeletePresenter&) = delete;

    /** Deletes the open room for "Delete Room"; other commands are not this one's. */
    void selectionChanged(int id) override;

private:
    void deleteOpenRoom();
    void openAnotherRoom();

    std::unique_ptr<IComboBox> roomMenu;
    std::unique_ptr<ITextEditor> nameField;
    std::unique_ptr<IAppDataDirectory> directory;
    std::unique_ptr<IRoomCatalog> catalog;
    std::unique_ptr<IRoomLoader> loader;
    IShowable& editor;
    IValue<RoomMode>& roomMode;
    RoomModel& room;
};

} // namespace qv::orvela::core
