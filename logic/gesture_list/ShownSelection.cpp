/*
 * Answers which gesture is selected and visible under the search text, and calls one callback when
 * any input to that answer moves. Nothing is cached: get() works the answer out afresh from the
 * room and the search field, and the callback carries no value, so its receiver has to call get().
 */
#include "logic/gesture_list/ShownSelection.h"

#include "core/factory/IFactory.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"

#include <utility>

namespace qv::orvela::core
{

// The callback is not called during construction, so the owner has to ask get() for the first
// state.
ShownSelection::ShownSelection(std::unique_ptr<ITextEditor> search, RoomModel& model, IFactory& factory,
                               std::function<void()> changed)
    : searchField(std::move(search)),
      room(model),
      nameFilter(factory.createSubStringFilter()),
      onChange(std::move(changed))
{
    searchField->addListener(this);
    room.addGesturesListener(this);
    followNames(room.getGestures());
    room.getSelectedIndex().addListener(this);
}

ShownSelection::~ShownSelection()
{
    room.getSelectedIndex().removeListener(this);
    unfollowNames();
    room.removeGesturesListener(this);
    searchField->removeListener(this);
}

std::optional<std::size_t> ShownSelection::get()
{
    const auto selected = room.getSelectedIndex().get();
    // Checked before the cast and before isShown() looks the gesture up: with three gestures, a
    // selected index of 3 or more yields none.
    if (!selected || *selected >= room.getGestureCount())
        return std::nullopt;
    const auto index = static_cast<std::size_t>(*selected);
    if (!isShown(index))
        return std::nullopt;
    return index;
}

void ShownSelection::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures)
{
    // The gestures that left are still alive while the collection tells its listeners.
    unfollowNames();
    followNames(gestures);
    tell();
}

void ShownSelection::valueChanged(std::optional<std::uint64_t>)
{
    tell();
}

void ShownSelection::valueChanged(std::string)
{
    tell();
}

void ShownSelection::textChanged(const std::string&)
{
    tell();
}

bool ShownSelection::isShown(std::size_t index)
{
    const std::vector<std::string> name{room.getGesture(index).getName().get()};
    // The filter works on a list, so the one name is passed as a list of one; a result that is not
    // empty means it matched.
    return !nameFilter->filter(name, searchField->getText()).empty();
}

void ShownSelection::followNames(const std::vector<std::unique_ptr<Gesture>>& gestures)
{
    for (const auto& gesture : gestures)
    {
        gesture->getName().addListener(this);
        // Kept so that unfollowNames() can reach gestures that have already left the room's list.
        followed.push_back(gesture.get());
    }
}

void ShownSelection::unfollowNames()
{
    for (Gesture* gesture : followed)
        gesture->getName().removeListener(this);
    followed.clear();
}

void ShownSelection::tell()
{
    // Calling an empty std::function would throw, so an owner may pass none.
    if (onChange)
        onChange();
}

} // namespace qv::orvela::core
