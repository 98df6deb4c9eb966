/*
 * Follows which gesture is selected in the open room and where its sound file lies. Changes of the
 * gesture list, room identifier, selection or bound sound file all end in refresh, which looks the
 * selection up again, moves the sound-file listener to the gesture found, recomputes the path and
 * then tells the listeners. They are told on every such event, even when the result is the same.
 */
#include "core/editing/SelectedGestureTracker.h"

#include "core/model/Gesture.h"

#include <algorithm>

namespace qv::orvela::core
{

SelectedGestureTracker::SelectedGestureTracker(IGestureCollection& collectionToFollow,
                                               IValue<std::optional<std::string>>& roomIdToFollow,
                                               std::unique_ptr<IAppDataDirectory> directoryToUse)
    : directory(std::move(directoryToUse)),
      collection(collectionToFollow),
      roomId(roomIdToFollow),
      selection(collectionToFollow.getSelection())
{
    collection.addListener(this);
    roomId.addListener(this);
    selection.addListener(this);
    // Not refresh: nobody can be listening yet.
    recompute();
}

SelectedGestureTracker::~SelectedGestureTracker()
{
    if (soundfile != nullptr)
        soundfile->removeListener(this);
    selection.removeListener(this);
    roomId.removeListener(this);
    collection.removeListener(this);
}

Gesture* SelectedGestureTracker::getSelectedGesture()
{
    // A gesture without a sound counts as none here but stays bound, so that giving it a sound
    // later still reaches valueChanged.
    return boundGesture != nullptr && !boundGesture->getSoundfile().get().empty() ? boundGesture : nullptr;
}

std::string SelectedGestureTracker::getRoomId()
{
    return getSelectedGesture() != nullptr ? roomId.get().value_or("") : "";
}

std::string SelectedGestureTracker::getSamplePath()
{
    return samplePath;
}

void SelectedGestureTracker::addListener(ISelectedGestureTracker::Listener* listener)
{
    listeners.push_back(listener);
}

void SelectedGestureTracker::removeListener(ISelectedGestureTracker::Listener* listener)
{
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

// A gesture removed from the list may already be destroyed: its sound-file value is then
// forgotten without being touched.
void SelectedGestureTracker::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures)
{
    // Compares addresses only, since boundGesture may point to a destroyed gesture.
    const bool stillThere = std::any_of(gestures.begin(), gestures.end(),
                                        [this](const auto& gesture) { return gesture.get() == boundGesture; });
    if (!stillThere)
    {
        boundGesture = nullptr;
        soundfile = nullptr;
    }
    refresh();
}

void SelectedGestureTracker::valueChanged(std::optional<std::string>)
{
    refresh();
}

void SelectedGestureTracker::valueChanged(std::optional<std::uint64_t>)
{
    refresh();
}

void SelectedGestureTracker::valueChanged(std::string)
{
    refresh();
}

Gesture* SelectedGestureTracker::findSelected() const
{
    const auto index = selection.get();
    // The selection can be empty or point past the end of the list; either means no gesture, as
    // does having no open room.
    if (!roomId.get().has_value() || !index.has_value() || *index >= collection.getCount())
        return nullptr;
    return &collection.getGesture(static_cast<std::size_t>(*index));
}

void SelectedGestureTracker::bind(Gesture* gesture)
{
    IValue<std::string>* value = gesture != nullptr ? &gesture->getSoundfile() : nullptr;
    boundGesture = gesture;
    // The same value keeps its registration, as this can run inside that value's own notification.
    if (value == soundfile)
        return;
    if (soundfile != nullptr)
        soundfile->removeListener(this);
    soundfile = value;
    if (soundfile != nullptr)
        soundfile->addListener(this);
}

void SelectedGestureTracker::recompute()
{
    bind(findSelected());
    Gesture* tracked = getSelectedGesture();
    // Reading the room identifier without a check holds because findSelected gives no gesture
    // unless there is one.
    samplePath = tracked != nullptr ? directory->getSamplePath(*roomId.get(), tracked->getSoundfile().get()) : "";
}

void SelectedGestureTracker::refresh()
{
    recompute();
    // Told from a copy, so a listener may add or remove listeners during the call without
    // upsetting the loop.
    const auto toTell = listeners;
    for (auto* listener : toTell)
        listener->selectedGestureChanged();
}

} // namespace qv::orvela::core
