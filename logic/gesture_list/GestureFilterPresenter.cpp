/*
 * Works out which rows of the gesture list stay visible for the text in the search field. Text
 * edits, list changes and renames all end in apply(), which starts afresh from the room's current
 * names and keeps no earlier result. To hear of renames it listens to each gesture's name, and
 * followed records whose names those are.
 */
#include "logic/gesture_list/GestureFilterPresenter.h"

#include "core/factory/IFactory.h"
#include "core/model/RoomModel.h"

#include <utility>

namespace qv::orvela::core
{

GestureFilterPresenter::GestureFilterPresenter(std::unique_ptr<ITextEditor> field, IGestureVisibility& view,
                                               RoomModel& model, IFactory& factory)
    : searchField(std::move(field)),
      visibility(view),
      room(model),
      filter(factory.createSubStringFilter())
{
    searchField->addListener(this);
    room.addGesturesListener(this);
    follow(room.getGestures());
    apply();
}

GestureFilterPresenter::~GestureFilterPresenter()
{
    unfollowAll();
    room.removeGesturesListener(this);
    searchField->removeListener(this);
}

void GestureFilterPresenter::textChanged(const std::string&)
{
    apply();
}

void GestureFilterPresenter::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures)
{
    unfollowAll();
    follow(gestures);
    apply();
}

void GestureFilterPresenter::valueChanged(std::string)
{
    apply();
}

void GestureFilterPresenter::follow(const std::vector<std::unique_ptr<Gesture>>& gestures)
{
    for (const auto& gesture : gestures)
    {
        gesture->getName().addListener(this);
        followed.push_back(gesture.get());
    }
}

void GestureFilterPresenter::unfollowAll()
{
    // These pointers are not owned but are dereferenced here, so a gesture taken out of the room
    // must stay alive until gesturesChanged has run.
    for (Gesture* gesture : followed)
        gesture->getName().removeListener(this);
    followed.clear();
}

void GestureFilterPresenter::apply()
{
    std::vector<std::string> names;
    names.reserve(room.getGestureCount());
    for (const auto& gesture : room.getGestures())
        names.push_back(gesture->getName().get());
    // Names are gathered in room order, so a match's position doubles as its row: matches 1 and 3
    // show the second and fourth cards.
    const auto matches = filter->filter(names, searchField->getText());
    visibility.setVisibleRows(std::vector<int>(matches.begin(), matches.end()));
}

} // namespace qv::orvela::core
