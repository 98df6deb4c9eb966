#include "logic/rooms/RoomSavePresenter.h"

#include "core/editing/Names.h"
#include "core/model/RoomModel.h"
#include "core/rooms/names/RoomFileName.h"
#include "core/rooms/names/RoomNameRecord.h"
#include "core/rooms/names/Uuid.h"
#include "core/rooms/writing/FoldersInTheWay.h"
#include "core/units/ProgramConstants.h"
#include "logic/rooms/RoomSaveFailureTexts.h"

#include <utility>

namespace qv::orvela::core
{

RoomSavePresenter::RoomSavePresenter(std::unique_ptr<IButton> button, std::unique_ptr<ITextEditor> name,
                                     RoomEditorSliders editorSliders, std::unique_ptr<IAppDataDirectory> appData,
                                     std::unique_ptr<IRoomNameRegistry> nameRegistry,
                                     std::unique_ptr<IConfirmation> confirmationView, IShowable& roomEditor,
                                     RoomModel& openRoom, IValue<RoomMode>& mode, IValue<bool>& openRoomInUse)
    : saveButton(std::move(button)),
      nameField(std::move(name)),
      sliders(std::move(editorSliders)),
      directory(std::move(appData)),
      names(std::move(nameRegistry)),
      confirmation(std::move(confirmationView)),
      editor(roomEditor),
      room(openRoom),
      roomMode(mode),
      roomInUse(openRoomInUse)
{
    saveButton->addListener(this);
}

RoomSavePresenter::~RoomSavePresenter()
{
    saveButton->removeListener(this);
}

void RoomSavePresenter::buttonClicked()
{
    // Save is greyed out while the field holds no name, but a click may still arrive.
    const std::string name = makeRoomName(nameField->getText());
    if (name.empty())
        return;
    const auto excludedRoomId =
        roomMode.get() == RoomMode::RoomSettings ? room.getRoomId().get() : std::optional<std::string>();
    if (names->isNameTaken(name, excludedRoomId))
    {
        showNameInUse(name);
        return;
    }
    if (needsConfirmation())
    {
        confirmation->confirm(kChangeRoomPropertiesTitle, kChangeRoomPropertiesText, kContinueText, kCancelText,
                              [this, alive = std::weak_ptr<char>(lifetime)]
                              {
                                  if (!alive.expired())
                                      apply();
                              });
        return;
    }
    apply();
}

bool RoomSavePresenter::isChangingOpenRoom() const
{
    return roomMode.get() == RoomMode::RoomSettings && room.getRoomId().get().has_value();
}

bool RoomSavePresenter::needsConfirmation() const
{
    // Only a change of the open room re-renders gestures it already has; a new room is empty.
    if (!isChangingOpenRoom() || room.getGestureCount() == 0)
        return false;
    const auto values = getRoomEditorValues(room);
    for (std::size_t i = 0; i < kRoomEditorValueCount; ++i)
        if (!(values[i]->get() == sliders[i]->getValue())) // a NaN on either side is a change
            return true;
    return false;
}

void RoomSavePresenter::showNameInUse(const std::string& name)
{
    const std::string message = "Another room is already called \"" + name +
                                "\".\n"
                                "Rooms are told apart by their name, so please give this one a name of its own.";
    confirmation->notify(kNameInUseTitle, message, kOkText);
}

void RoomSavePresenter::apply()
{
    if (isChangingOpenRoom())
        changeOpenRoom();
    else
        createNewRoom();
}

void RoomSavePresenter::changeOpenRoom()
{
    // The edits reach the open room only once its file holds them. A room whose file can't be
    // written keeps what it had in memory as on disk: Cancel then leaves it as it was before the
    // editor opened, and no gesture renders again for a size that was never saved.
    const std::string roomId = *room.getRoomId().get();
    RoomData edited = room.toData();
    writeEditorValuesTo(edited);
    if (!directory->writeTextFile(roomId, kRoomFileName, room.toJsonOf(edited)))
    {
        showSaveFailure(roomId, {RoomTreeFolder::Room});
        return;
    }
    writeEditorValuesToRoom();
    recordRoomName(*directory, roomId, room.getName().get());
    editor.setShown(false);
}

void RoomSavePresenter::createNewRoom()
{
    if (!saveRoomBeingLeft())
    {
        showSaveFailure(room.getRoomId().get().value_or(std::string()), {RoomTreeFolder::Room});
        return;
    }
    // The new room is complete on disk before the open one is let go: a failed write leaves the
    // open room exactly as it was, its gestures playing and nothing queued for rendering.
    const std::string newRoomId = makeUuid();
    if (!directory->createRoomFolder(newRoomId))
    {
        showSaveFailure(newRoomId, {RoomTreeFolder::Rooms});
        return;
    }
    const RoomData newRoom = makeNewRoomData();
    if (!directory->writeTextFile(newRoomId, kRoomFileName, room.toJsonOf(newRoom)))
    {
        const auto inTheWay = findFoldersInTheWay(*directory, newRoomId, {RoomTreeFolder::Room});
        directory->deleteRoomFolder(newRoomId);
        confirmation->notify(kRoomNotSavedTitle, makeRoomNotSavedText(inTheWay), kOkText);
        return;
    }
    recordRoomName(*directory, newRoomId, newRoom.name.value_or(std::string()));
    // Emptying the model before the new values go in keeps the old room's gestures from being
    // re-rendered for a size that is not theirs.
    room.reset();
    writeEditorValuesToRoom();
    room.getRoomId().set(newRoomId);
    editor.setShown(false);
}

bool RoomSavePresenter::saveRoomBeingLeft()
{
    const auto openRoomId = room.getRoomId().get();
    if (!openRoomId || roomInUse.get())
        return true;
    return directory->writeTextFile(*openRoomId, kRoomFileName, room.toJson());
}

void RoomSavePresenter::writeEditorValuesToRoom()
{
    room.getName().set(makeRoomName(nameField->getText()));
    const auto values = getRoomEditorValues(room);
    for (std::size_t i = 0; i < kRoomEditorValueCount; ++i)
        values[i]->set(sliders[i]->getValue());
}

void RoomSavePresenter::writeEditorValuesTo(RoomData& data) const
{
    data.name = makeRoomName(nameField->getText());
    std::optional<float>* values[kRoomEditorValueCount] = {
        &data.width, &data.height, &data.depth, &data.absorption, &data.hfDamping, &data.scattering, &data.rt60};
    for (std::size_t i = 0; i < kRoomEditorValueCount; ++i)
        *values[i] = sliders[i]->getValue();
}

RoomData RoomSavePresenter::makeNewRoomData() const
{
    // What writeEditorValuesToRoom leaves in an emptied model: the same file text.
    RoomData data;
    writeEditorValuesTo(data);
    data.masterGain = 0.0f;
    data.gestures.emplace();
    return data;
}

void RoomSavePresenter::showSaveFailure(const std::string& roomId, const std::vector<RoomTreeFolder>& needed)
{
    confirmation->notify(kRoomNotSavedTitle, makeRoomNotSavedText(findFoldersInTheWay(*directory, roomId, needed)),
                         kOkText);
}

} // namespace qv::orvela::core
