#include "logic/gesture_list/GestureEditPresenter.h"

#include "core/editing/Names.h"
#include "core/factory/IFactory.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "core/rooms/names/GestureFileNames.h"
#include "core/rooms/names/RoomFileName.h"
#include "core/rooms/writing/FoldersInTheWay.h"
#include "core/units/ProgramConstants.h"

#include <utility>

namespace qv::orvela::core
{

GestureEditPresenter::GestureEditPresenter(IGestureTable& view, std::unique_ptr<IAppDataDirectory> appData,
                                           std::unique_ptr<INotice> refusalNotice, RoomModel& model, IFactory& factory)
    : table(view),
      directory(std::move(appData)),
      notice(std::move(refusalNotice)),
      room(model),
      keyFinder(factory.createGestureKeyFinder()),
      fileNames(factory.createFileNameGenerator())
{
    table.addListener(this);
}

GestureEditPresenter::~GestureEditPresenter()
{
    table.removeListener(this);
}

void GestureEditPresenter::gestureClicked(int) {}

void GestureEditPresenter::gestureRenamed(int gestureIndex, std::string name)
{
    // A name of blanks only is no name: the gesture keeps the one it had.
    const auto index = toIndex(gestureIndex);
    std::string tidy = makeGestureName(name);
    if (index && !tidy.empty())
        room.getGesture(*index).getName().set(std::move(tidy));
}

void GestureEditPresenter::gestureKeyChosen(int gestureIndex, int key)
{
    const auto index = toIndex(gestureIndex);
    if (!index)
        return;
    Gesture& gesture = room.getGesture(*index);
    if (key == gesture.getKey().get() || !keyFinder->isKeyAvailable(room.getGestureKeys(), *index, key))
        return;
    moveKey(gesture, key);
}

void GestureEditPresenter::gestureColourChosen(int gestureIndex, std::string colour)
{
    if (const auto index = toIndex(gestureIndex))
        room.getGesture(*index).getColour().set(std::move(colour));
}

void GestureEditPresenter::soundfileChosen(int, std::string, float, int) {}

std::optional<std::size_t> GestureEditPresenter::toIndex(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= room.getGestureCount())
        return std::nullopt;
    return static_cast<std::size_t>(row);
}

void GestureEditPresenter::moveKey(Gesture& gesture, int key)
{
    const auto roomId = room.getRoomId().get();
    if (!roomId || gesture.getSoundfile().get().empty())
    {
        gesture.getKey().set(key);
        return;
    }
    const std::string oldDry = makeDryFileNameOf(*fileNames, gesture);
    const std::string newDry = makeDryFileNameOf(*fileNames, gesture, key);
    if (!directory->importDry(*roomId, directory->getDryPath(*roomId, oldDry), newDry))
    {
        tellKeyNotChanged(gesture, *roomId, oldDry);
        return;
    }
    // The key only names the render; its sound stays right. Taken along before the key changes,
    // so that whatever looks for the render under the new name finds it: nothing renders again,
    // now or at the next start. A render still on its way has no file yet, and is made anew.
    const std::string oldRender = fileNames->makeRenderFileName(gesture, room);
    const std::string newRender = fileNames->makeRenderFileNameForKey(gesture, room, key);
    directory->importRender(*roomId, directory->getRenderPath(*roomId, oldRender), newRender);
    gesture.getKey().set(key);
    // Until room.json holds the new key, the saved room still needs the old files to load the
    // gesture with its sound and its render, whatever the host does next.
    if (oldDry == newDry || !directory->writeTextFile(*roomId, kRoomFileName, room.toJson()))
        return;
    directory->deleteDry(*roomId, oldDry);
    if (oldRender != newRender)
        directory->deleteRender(*roomId, oldRender);
}

// Without its sound under the new key's name the gesture could not be loaded on that key, so the
// key stays; the user learns why, or the card's key box would just spring back. A file that is
// gone is no matter of folders or disk space: the user is told what brings it back.
void GestureEditPresenter::tellKeyNotChanged(const Gesture& gesture, const std::string& roomId,
                                             const std::string& dryName)
{
    const std::string stays = "\"" + gesture.getName().get() + "\" stays on its key: ";
    if (!directory->hasReadableSample(roomId, gesture.getSoundfile().get()))
    {
        notice->notify(kKeyNotChangedTitle,
                       stays +
                           "its soundfile is missing from the room's folder.\nDrop a soundfile on its card to "
                           "give it a sound again, then choose the key again.",
                       kOkText);
        return;
    }
    if (!directory->canReadFile(directory->getDryPath(roomId, dryName)))
    {
        notice->notify(kKeyNotChangedTitle,
                       stays +
                           "its trimmed sound is missing from the room's \"dry\" folder, so there is nothing to "
                           "take to the new key.\nTrim the sound again to make it anew, then choose the key "
                           "again.",
                       kOkText);
        return;
    }
    const auto inTheWay = findFoldersInTheWay(*directory, roomId, {RoomTreeFolder::Room, RoomTreeFolder::Dry});
    std::string message = stays + "its sound could not be copied for the new key";
    if (inTheWay.empty())
        message += " into the room's \"dry\" folder.\nCheck that the disk has free space, then choose the key again.";
    else
        message += ", as " + nameFolders(inTheWay) + " can't be written to.\n" + makeWritableAdvice(inTheWay) +
                   ", then choose the key again.";
    notice->notify(kKeyNotChangedTitle, message, kOkText);
}

} // namespace qv::orvela::core
