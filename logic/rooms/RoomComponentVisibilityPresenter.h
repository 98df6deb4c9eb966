#pragma once

#include "core/factory/IPresenter.h"
#include "core/rooms/presets/IRoomPresetCatalog.h"
#include "core/values/IValue.h"
#include "core/values/RoomMode.h"
#include "core/views/widgets/IComboBox.h"
#include "core/views/widgets/IShowable.h"
#include "core/views/widgets/ITextEditor.h"
#include "logic/rooms/RoomEditorValues.h"

#include <memory>

namespace qv::orvela::core
{

class IFactory;
class RoomModel;

/** Opens the room editor from the room menu: "New Room" fills it with the Studio preset and an
    empty name, "Edit Room" with the open room's name and values. The sliders notify as they
    move, so the preset and material boxes and the preview follow. Pushes nothing at
    construction. */
class RoomComponentVisibilityPresenter : public IPresenter, public IComboBox::Listener
{
public:
    /** The room menu's command identifiers this presenter acts on. */
    static constexpr int newRoomCommand = 1;
    /** See newRoomCommand. */
    static constexpr int editRoomCommand = 3;

    /** Takes the menu, name field and sliders (width, height, depth, absorption, HF damping,
        scattering, RT60), makes its preset catalog through factory and registers on the menu.
        editor, room and roomMode must outlive this; factory is not kept. */
    RoomComponentVisibilityPresenter(std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField,
                                     RoomEditorSliders sliders, IShowable& editor, RoomModel& room,
                                     IValue<RoomMode>& roomMode, IFactory& factory);
    /** Unregisters from the menu. */
    ~RoomComponentVisibilityPresenter() override;

    RoomComponentVisibilityPresenter(const RoomComponentVisibilityPresenter&) = delete;
    RoomComponentVisibilityPresenter& operator=(const RoomComponentVisibilityPresenter&) = delete;

    /** Opens the editor for "New Room" and "Edit Room"; other commands are not this one's. */
    void selectionChanged(int id) override;

private:
    void fillFromOpenRoom();

    std::unique_ptr<IComboBox> roomMenu;
    std::unique_ptr<ITextEditor> nameField;
    RoomEditorSliders sliders;
    IShowable& editor;
    RoomModel& room;
    IValue<RoomMode>& roomMode;
    std::unique_ptr<IRoomPresetCatalog> presets;
};

} // namespace qv::orvela::core
