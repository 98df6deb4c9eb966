#include "logic/gesture_list/GestureDeletePresenter.h"

#include "core/factory/IFactory.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "core/rooms/names/GestureFileNames.h"
#include "core/rooms/names/RoomFileName.h"

#include <algorithm>
#include <utility>

namespace qv::orvela::core
{

GestureDeletePresenter::GestureDeletePresenter(std::unique_ptr<IButton> deleteButton,
                                               std::unique_ptr<ITextEditor> search,
                                               std::unique_ptr<IAppDataDirectory> appData, RoomModel& model,
                                               IFactory& factory)
    : button(std::move(deleteButton)),
      directory(std::move(appData)),
      room(model),
      fileNames(factory.createFileNameGenerator()),
      selection(std::move(search), model, factory, [this] { pushEnabled(); })
{
    button->addListener(this);
    pushEnabled();
}

GestureDeletePresenter::~GestureDeletePresenter()
{
    button->removeListener(this);
}

void GestureDeletePresenter::buttonClicked()
{
    // Checked again here: a click must never reach a gesture whose card the search hides.
    const auto index = selection.get();
    if (!index)
        return;
    const auto files = nameFiles(*index);
    room.removeGesture(*index);
    if (files)
        removeFiles(*files);
    reselect(*index);
}

std::optional<GestureDeletePresenter::GestureFiles> GestureDeletePresenter::nameFiles(std::size_t index)
{
    const auto roomId = room.getRoomId().get();
    Gesture& gesture = room.getGesture(index);
    const std::string soundfile = gesture.getSoundfile().get();
    if (!roomId || soundfile.empty())
        return std::nullopt;
    return GestureFiles{*roomId, soundfile, makeDryFileNameOf(*fileNames, gesture),
                        fileNames->makeRenderFileName(gesture, room)};
}

void GestureDeletePresenter::removeFiles(const GestureFiles& files)
{
    const bool sampleUnused = room.countGesturesUsingSample(files.soundfile) == 0;
    if (sampleUnused)
        room.getSamplePool().removeSample(files.soundfile);
    // The saved room still lists the deleted gesture and would load it without its sound if the
    // host never saved again; the files go only once room.json no longer names them.
    if (!directory->writeTextFile(files.roomId, kRoomFileName, room.toJson()))
        return;
    // A file that a gesture left in the room still asks for is that gesture's too.
    if (collectDryFileNames(*fileNames, room).count(files.dryName) == 0)
        directory->deleteDry(files.roomId, files.dryName);
    if (collectRenderFileNames(*fileNames, room).count(files.renderName) == 0)
        directory->deleteRender(files.roomId, files.renderName);
    if (sampleUnused)
        directory->deleteSample(files.roomId, files.soundfile);
}

void GestureDeletePresenter::reselect(std::size_t removedIndex)
{
    // Passing through none tells every listener, even when the index stays and now names the
    // gesture that followed the deleted one.
    auto& selection = room.getSelectedIndex();
    selection.set(std::nullopt);
    const std::size_t remaining = room.getGestureCount();
    if (remaining > 0)
        selection.set(static_cast<std::uint64_t>(std::min(removedIndex, remaining - 1)));
}

void GestureDeletePresenter::pushEnabled()
{
    button->setEnabled(selection.get().has_value());
}

} // namespace qv::orvela::core
