#pragma once

#include "core/factory/IPresenter.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/rooms/loading/IRoomCatalog.h"
#include "core/rooms/loading/IRoomLoader.h"
#include "core/rooms/presets/IRoomPresetCatalog.h"
#include "core/rooms/writing/RoomFolderDeletion.h"
#include "core/values/IValue.h"
#include "core/values/RoomMode.h"
#include "core/views/widgets/IComboBox.h"
#include "core/views/widgets/INotice.h"
#include "core/views/widgets/IShowable.h"
#include "core/views/widgets/ITextEditor.h"
#include "logic/rooms/RoomEditorValues.h"

#include <memory>

namespace qv::orvela::core
{

class IFactory;
class RoomModel;

/** "Delete Room" in the room menu: deletes the open room's folder without asking, whole or not at
    all (deleteRoomFolderWhole), closes and empties the room (no gesture of it stays listed,
    playable or rendering into its folder, and its name leaves the header), then opens the first
    room left by name, or, when none opens, the room editor for a new room, filled as "New Room"
    fills it. A room that can't be deleted whole stays open as it was, and a notice says why.
    Pushes nothing at construction. */
class RoomDeletePresenter : public IPresenter, public IComboBox::Listener
{
public:
    /** The room menu's command identifier this presenter acts on. */
    static constexpr int deleteRoomCommand = 4;

    /** Takes the menu, name field, the room editor's sliders (width, height, depth, absorption,
        HF damping, scattering, RT60) and services it owns, makes its preset catalog through
        factory and registers on the menu. notice tells why a room could not be deleted. editor, roomMode and room must outlive this; factory is
        not kept. */
    RoomDeletePresenter(std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField,
                        RoomEditorSliders sliders, std::unique_ptr<IAppDataDirectory> directory,
                        std::unique_ptr<IRoomCatalog> catalog, std::unique_ptr<IRoomLoader> loader,
                        std::unique_ptr<INotice> notice, IShowable& editor, IValue<RoomMode>& roomMode, RoomModel& room,
                        IFactory& factory);
    /** Unregisters from the menu. */
    ~RoomDeletePresenter() override;

    RoomDeletePresenter(const RoomDeletePresenter&) = delete;
    RoomDeletePresenter& operator=(const RoomDeletePresenter&) = delete;

    /** Deletes the open room for "Delete Room"; other commands are not this one's. */
    void selectionChanged(int id) override;

private:
    void deleteOpenRoom();
    void tellWhyNotDeleted(const std::string& roomId, RoomDeletion outcome);
    void openAnotherRoom();

    std::unique_ptr<IComboBox> roomMenu;
    std::unique_ptr<ITextEditor> nameField;
    RoomEditorSliders sliders;
    std::unique_ptr<IAppDataDirectory> directory;
    std::unique_ptr<IRoomCatalog> catalog;
    std::unique_ptr<IRoomLoader> loader;
    std::unique_ptr<INotice> notice;
    IShowable& editor;
    IValue<RoomMode>& roomMode;
    RoomModel& room;
    std::unique_ptr<IRoomPresetCatalog> presets;
};

} // namespace qv::orvela::core
