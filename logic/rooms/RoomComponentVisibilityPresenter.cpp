/*
 * Turns a menu selection into a mode, a filled form and a shown editor, in that order. The form is
 * filled either from the preset catalog or from the open room's model. Other selections, and
 * editing without an open room, change nothing.
 */
#include "logic/rooms/RoomComponentVisibilityPresenter.h"

#include "core/factory/IFactory.h"
#include "core/model/RoomModel.h"

#include <utility>

namespace qv::orvela::core
{

RoomComponentVisibilityPresenter::RoomComponentVisibilityPresenter(std::unique_ptr<IComboBox> menu,
                                                                   std::unique_ptr<ITextEditor> name,
                                                                   RoomEditorSliders editorSliders,
                                                                   IShowable& roomEditor, RoomModel& openRoom,
                                                                   IValue<RoomMode>& mode, IFactory& factory)
    : roomMenu(std::move(menu)),
      nameField(std::move(name)),
      sliders(std::move(editorSliders)),
      editor(roomEditor),
      room(openRoom),
      roomMode(mode),
      presets(factory.createRoomPresetCatalog())
{
    roomMenu->addListener(this);
}

RoomComponentVisibilityPresenter::~RoomComponentVisibilityPresenter()
{
    roomMenu->removeListener(this);
}

void RoomComponentVisibilityPresenter::selectionChanged(int id)
{
    if (id == newRoomCommand)
    {
        // Set before the form is filled, so that a listener reached by a moving slider already
        // reads the new mode.
        roomMode.set(RoomMode::NewRoom);
        fillNewRoomForm(*nameField, sliders, *presets);
    }
    else if (id == editRoomCommand)
    {
        // The menu offers it only while a room is open: with none, the editor would save a new
        // room under a blank name.
        if (!room.getRoomId().get().has_value())
            return;
        roomMode.set(RoomMode::RoomSettings);
        fillFromOpenRoom();
    }
    else
    {
        // Leaves before the editor is shown, so id 4, the room menu's delete command, doesn't open
        // it.
        return;
    }
    editor.setShown(true);
}

void RoomComponentVisibilityPresenter::fillFromOpenRoom()
{
    nameField->setText(room.getName().get());
    const auto values = getRoomEditorValues(room);
    // Values and sliders are paired by index alone: 0 is the width in both arrays and 6 the RT60,
    // so a reordering on one side must be made on the other.
    for (std::size_t i = 0; i < kRoomEditorValueCount; ++i)
        sliders[i]->setValue(values[i]->get());
}

} // namespace qv::orvela::core
