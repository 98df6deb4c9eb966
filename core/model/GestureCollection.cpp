/*
 * Owns the gestures of a room and keeps the selected index in step with the list. Each change to
 * the list ends in notifyChanged, which drops a selection that no longer fits, tells the listeners
 * and then selects the first gesture if none is selected. Gestures taken out of the list are kept
 * alive until that call returns. Copies are made through the mapper, by way of plain data.
 */
#include "core/model/GestureCollection.h"

#include "core/factory/IFactory.h"
#include "core/model/GestureColours.h"
#include "core/model/GestureMapper.h"
#include "core/model/OutOfRangeException.h"
#include "core/values/ModelChangeCount.h"
#include "core/values/Value.h"

#include <algorithm>

namespace qv::orvela::core
{

GestureCollection::GestureCollection(IFactory& factory)
    : mapper(factory.createGestureMapper()),
      selection(factory.createOptionalIndexValue(std::nullopt))
{
}

GestureCollection::GestureCollection()
    : mapper(std::make_unique<GestureMapper>()),
      selection(std::make_unique<Value<std::optional<std::uint64_t>>>(std::nullopt))
{
}

GestureCollection::~GestureCollection()
{
    // Emptied first, so no listener of the collection can be called while the gestures are
    // destroyed.
    listeners.clear();
    for (auto& gesture : gestures)
        gesture.reset();
}

IValue<std::optional<std::uint64_t>>& GestureCollection::getSelection()
{
    return *selection;
}

const IValue<std::optional<std::uint64_t>>& GestureCollection::getSelection() const
{
    return *selection;
}

const std::vector<std::unique_ptr<Gesture>>& GestureCollection::getGestures() const
{
    return gestures;
}

std::vector<int> GestureCollection::getKeys() const
{
    std::vector<int> keys;
    keys.reserve(gestures.size());
    for (const auto& gesture : gestures)
        keys.push_back(gesture->getKey().get());
    return keys;
}

std::size_t GestureCollection::getCount() const
{
    return gestures.size();
}

Gesture& GestureCollection::getGesture(std::size_t index)
{
    // Shares the const overload's range check; casting const away is sound because the stored
    // gestures are not const.
    return const_cast<Gesture&>(std::as_const(*this).getGesture(index));
}

const Gesture& GestureCollection::getGesture(std::size_t index) const
{
    if (index >= gestures.size())
        throw OutOfRangeException("gesture index out of range");
    return *gestures[index];
}

void GestureCollection::addGesture(const std::string& name, int key)
{
    auto gesture = std::make_unique<Gesture>(name, key);
    std::vector<std::string> coloursInUse;
    coloursInUse.reserve(gestures.size());
    // A gesture still on the neutral colour counts under the palette colour its key gives it, so
    // the pick weighs the colours as shown.
    for (const auto& existing : gestures)
        coloursInUse.push_back(resolveGestureColour(existing->getColour().get(), existing->getKey().get()));
    gesture->getColour().set(pickGestureColour(coloursInUse));
    gestures.push_back(std::move(gesture));
    notifyChanged();
}

void GestureCollection::duplicateGesture(std::size_t index, const std::string& name, int key)
{
    const auto keys = getKeys();
    // A bad index, a key outside 0..127 or a key already taken leaves the list untouched and
    // notifies nobody.
    if (index >= gestures.size() || key < 0 || key > 127 || std::find(keys.begin(), keys.end(), key) != keys.end())
        return;
    // The plain data carries no clips, so the duplicate starts without a dry or rendered clip.
    GestureData data = mapper->toData(*gestures[index]);
    data.name = name;
    data.midiNote = key;
    gestures.push_back(mapper->fromData(data));
    notifyChanged();
}

void GestureCollection::removeGesture(std::size_t index)
{
    if (index >= gestures.size())
        return;
    // Destroyed only after the listeners ran, so they can still unsubscribe from its values.
    std::unique_ptr<Gesture> removed = std::move(gestures[index]);
    // Erasing the emptied slot before notifying keeps listeners from meeting a null entry.
    gestures.erase(gestures.begin() + static_cast<std::ptrdiff_t>(index));
    notifyChanged();
}

void GestureCollection::setGestures(std::vector<std::unique_ptr<Gesture>>&& newGestures)
{
    // The old gestures stay alive through the notification, as in removeGesture.
    std::vector<std::unique_ptr<Gesture>> old = std::move(gestures);
    gestures = std::move(newGestures);
    notifyChanged();
    for (auto& gesture : old)
        gesture.reset();
}

void GestureCollection::addListener(Listener* listener)
{
    if (listener != nullptr && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void GestureCollection::removeListener(Listener* listener)
{
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void GestureCollection::notifyChanged()
{
    // Counted first, so the change is already recorded when any listener runs.
    ModelChangeCount::bump();
    const auto selected = selection->get();
    // With three gestures and index 2 selected, removing one leaves size 2, so the selection is
    // cleared here and becomes 0 below.
    if (gestures.empty() || (selected && *selected >= gestures.size()))
        selection->set(std::nullopt);
    // The copy keeps the loop valid if a listener registers or unregisters during the pass.
    const std::vector<Listener*> snapshot = listeners;
    for (Listener* listener : snapshot)
        listener->gesturesChanged(gestures);
    // Read again because a listener may have made its own selection, which is then kept.
    if (!gestures.empty() && !selection->get())
        selection->set(std::uint64_t{0});
}

} // namespace qv::orvela::core
