#include "logic/gesture_list/GestureDuplicatePresenter.h"

#include "core/editing/Names.h"
#include "core/factory/IFactory.h"
#include "core/model/RoomModel.h"
#include "core/rooms/names/GestureFileNames.h"

#include <utility>

namespace qv::orvela::core
{

GestureDuplicatePresenter::GestureDuplicatePresenter(std::unique_ptr<IButton> copyButton,
                                                     std::unique_ptr<ITextEditor> search,
                                                     std::unique_ptr<IAppDataDirectory> appData, RoomModel& model,
                                                     IFactory& factory)
    : button(std::move(copyButton)),
      directory(std::move(appData)),
      room(model),
      keyFinder(factory.createGestureKeyFinder()),
      fileNames(factory.createFileNameGenerator()),
      selection(std::move(search), model, factory, [this] { pushEnabled(); })
{
    button->addListener(this);
    pushEnabled();
}

GestureDuplicatePresenter::~GestureDuplicatePresenter()
{
    button->removeListener(this);
}

void GestureDuplicatePresenter::buttonClicked()
{
    // Checked again here: a click must never copy a gesture whose card the search hides.
    const auto index = selection.get();
    const auto key = keyFinder->findFreeKey(room.getGestureKeys());
    if (!index || !key)
        return;
    const Gesture& original = room.getGesture(*index);
    const auto dryClip = original.getDryClip();
    const std::size_t countBefore = room.getGestureCount();
    room.duplicateGesture(*index, makeGestureCopyName(original.getName().get()), *key);
    if (room.getGestureCount() == countBefore)
        return;
    Gesture& copy = room.getGesture(room.getGestureCount() - 1);
    copyFiles(original, copy);
    if (dryClip)
        copy.setDryClip(dryClip);
    room.getSelectedIndex().set(static_cast<std::uint64_t>(room.getGestureCount() - 1));
}

// The copy differs from the original only in its name and key, and the key only names its files:
// they are the original's, copied under the copy's names. The render is copied before the copy
// gets its sound, which is when its render is looked for, so it is found and not made again.
// A failed copy is ignored: the copy shares the original's dry clip in memory either way, and a
// missing render (the original's may be on its way) is only made.
void GestureDuplicatePresenter::copyFiles(const Gesture& original, const Gesture& copy)
{
    const auto roomId = room.getRoomId().get();
    if (!roomId || original.getSoundfile().get().empty())
        return;
    directory->importDry(*roomId, directory->getDryPath(*roomId, makeDryFileNameOf(*fileNames, original)),
                         makeDryFileNameOf(*fileNames, copy));
    directory->importRender(*roomId, directory->getRenderPath(*roomId, fileNames->makeRenderFileName(original, room)),
                            fileNames->makeRenderFileName(copy, room));
}

void GestureDuplicatePresenter::pushEnabled()
{
    button->setEnabled(selection.get().has_value() && keyFinder->findFreeKey(room.getGestureKeys()).has_value());
}

} // namespace qv::orvela::core
