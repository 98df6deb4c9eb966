#pragma once

#include "core/factory/IPresenter.h"
#include "core/model/RoomData.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/ports/RoomTreeFolder.h"
#include "core/rooms/names/IRoomNameRegistry.h"
#include "core/values/IValue.h"
#include "core/values/RoomMode.h"
#include "core/views/widgets/IButton.h"
#include "core/views/widgets/IConfirmation.h"
#include "core/views/widgets/IShowable.h"
#include "core/views/widgets/ITextEditor.h"
#include "logic/rooms/RoomEditorValues.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::orvela::core
{

class RoomModel;

/** The room editor's Save button: writes the edited name, size and acoustics into the open room
    ("ROOM SETTINGS") or into a new room ("NEW ROOM"), writes room.json and closes the editor.
    A name another room carries is refused with a notice; changing a room whose gestures would
    all re-render asks first. Before a new room replaces the open one, the open room is written
    so that its edits survive (not while another instance holds it), and the open room is let go
    only once the new room's folder and room.json exist. Whatever fails, the open room stays
    open, untouched (the edits reach it only once they are on disk), and the user is told which
    folder is in the way. Pushes nothing at construction. */
class RoomSavePresenter : public IPresenter, public IButton::Listener
{
public:
    /** Takes the widgets and services it owns and registers on the button. The sliders come in
        the order width, height, depth, absorption, HF damping, scattering, RT60. editor, room,
        roomMode and roomInUse (true while another instance holds the open room) must outlive
        this. */
    RoomSavePresenter(std::unique_ptr<IButton> saveButton, std::unique_ptr<ITextEditor> nameField,
                      RoomEditorSliders sliders, std::unique_ptr<IAppDataDirectory> directory,
                      std::unique_ptr<IRoomNameRegistry> names, std::unique_ptr<IConfirmation> confirmation,
                      IShowable& editor, RoomModel& room, IValue<RoomMode>& roomMode, IValue<bool>& roomInUse);
    /** Unregisters from the button. */
    ~RoomSavePresenter() override;

    RoomSavePresenter(const RoomSavePresenter&) = delete;
    RoomSavePresenter& operator=(const RoomSavePresenter&) = delete;

    /** Checks the name, asks when needed, then saves. */
    void buttonClicked() override;

private:
    bool isChangingOpenRoom() const;
    bool needsConfirmation() const;
    void showNameInUse(const std::string& name);
    void apply();
    void changeOpenRoom();
    void createNewRoom();
    bool saveRoomBeingLeft();
    void writeEditorValuesToRoom();
    void writeEditorValuesTo(RoomData& data) const;
    RoomData makeNewRoomData() const;
    void showSaveFailure(const std::string& roomId, const std::vector<RoomTreeFolder>& needed);

    std::unique_ptr<IButton> saveButton;
    std::unique_ptr<ITextEditor> nameField;
    RoomEditorSliders sliders;
    std::unique_ptr<IAppDataDirectory> directory;
    std::unique_ptr<IRoomNameRegistry> names;
    std::unique_ptr<IConfirmation> confirmation;
    IShowable& editor;
    RoomModel& room;
    IValue<RoomMode>& roomMode;
    IValue<bool>& roomInUse;
    // The question's answer arrives later from an overlay this presenter does not own; the
    // answer may come after the editor (and this presenter) is gone, and must then do nothing.
    std::shared_ptr<char> lifetime = std::make_shared<char>();
};

} // namespace qv::orvela::core
