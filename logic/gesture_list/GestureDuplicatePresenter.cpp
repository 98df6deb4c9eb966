#include "logic/gesture_list/GestureDuplicatePresenter.h"

#include "core/editing/Names.h"
#include "core/factory/IFactory.h"
#include "core/model/RoomModel.h"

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
    copyDryFile(original, *key);
    Gesture& copy = room.getGesture(room.getGestureCount() - 1);
    if (dryClip)
        copy.setDryClip(dryClip);
    room.getSelectedIndex().set(static_cast<std::uint64_t>(room.getGestureCount() - 1));
}

void GestureDuplicatePresenter::copyDryFile(const Gesture& original, int copyKey)
{
    const auto roomId = room.getRoomId().get();
    const std::string soundfile = original.getSoundfile().get();
    if (!roomId || soundfile.empty())
        return;
    const GestureTrim& trim = original.getTrim();
    const auto dryName = [&](int key)
    {
        return fileNames->makeDryFileName(soundfile, key, trim.trimStart->get(), trim.trimEnd->get(),
                                          trim.fadeIn->get(), trim.fadeOut->get());
    };
    // A failed copy is ignored: the copy shares the original's dry clip in memory either way.
    directory->importDry(*roomId, directory->getDryPath(*roomId, dryName(original.getKey().get())), dryName(copyKey));
}

void GestureDuplicatePresenter::pushEnabled()
{
    button->setEnabled(selection.get().has_value() && keyFinder->findFreeKey(room.getGestureKeys()).has_value());
}

} // namespace qv::orvela::core
