#include "logic/gesture_list/GestureDuplicatePresenter.h"

#include "core/factory/IFactory.h"
#include "core/model/RoomModel.h"
#include "core/units/ProgramConstants.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace qv::orvela::core
{

namespace
{

constexpr std::string_view kCopySuffix = " copy";
// What is kept of the original name so that the copy's name stays within the limit.
constexpr std::size_t kKeptNameBytes = kMaxGestureNameBytes - kCopySuffix.size();

bool isUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

} // namespace

GestureDuplicatePresenter::GestureDuplicatePresenter(std::unique_ptr<IButton> copyButton,
                                                     std::unique_ptr<IAppDataDirectory> appData, RoomModel& model,
                                                     IFactory& factory)
    : button(std::move(copyButton)),
      directory(std::move(appData)),
      room(model),
      keyFinder(factory.createGestureKeyFinder()),
      fileNames(factory.createFileNameGenerator())
{
    button->addListener(this);
    room.addGesturesListener(this);
    room.getSelectedIndex().addListener(this);
    pushEnabled();
}

GestureDuplicatePresenter::~GestureDuplicatePresenter()
{
    room.getSelectedIndex().removeListener(this);
    room.removeGesturesListener(this);
    button->removeListener(this);
}

std::string GestureDuplicatePresenter::makeCopyName(const std::string& name)
{
    // A name cut inside a multi-byte character would be invalid UTF-8 on the card and in
    // room.json, so the cut backs off to the character's first byte.
    std::size_t length = std::min(name.size(), kKeptNameBytes);
    while (length > 0 && length < name.size() && isUtf8Continuation(name[length]))
        --length;
    return name.substr(0, length) + std::string(kCopySuffix);
}

void GestureDuplicatePresenter::buttonClicked()
{
    const auto index = getValidSelection();
    const auto key = keyFinder->findFreeKey(room.getGestureKeys());
    if (!index || !key)
        return;
    const Gesture& original = room.getGesture(*index);
    const auto dryClip = original.getDryClip();
    const std::size_t countBefore = room.getGestureCount();
    room.duplicateGesture(*index, makeCopyName(original.getName().get()), *key);
    if (room.getGestureCount() == countBefore)
        return;
    copyDryFile(original, *key);
    Gesture& copy = room.getGesture(room.getGestureCount() - 1);
    if (dryClip)
        copy.setDryClip(dryClip);
    room.getSelectedIndex().set(static_cast<std::uint64_t>(room.getGestureCount() - 1));
}

void GestureDuplicatePresenter::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>&)
{
    pushEnabled();
}

void GestureDuplicatePresenter::valueChanged(std::optional<std::uint64_t>)
{
    pushEnabled();
}

std::optional<std::size_t> GestureDuplicatePresenter::getValidSelection()
{
    const auto selected = room.getSelectedIndex().get();
    if (!selected || *selected >= room.getGestureCount())
        return std::nullopt;
    return static_cast<std::size_t>(*selected);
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
    button->setEnabled(getValidSelection().has_value() && keyFinder->findFreeKey(room.getGestureKeys()).has_value());
}

} // namespace qv::orvela::core
