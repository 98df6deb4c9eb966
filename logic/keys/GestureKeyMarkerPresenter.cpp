/*
 * Builds one mark per gesture, holding its key, its resolved colour and whether it is selected,
 * and hands the full set to the keyboard's marker. Changes of key, colour, selection or list all
 * end in pushMarks, which rebuilds every mark from the room. The followed list keeps track of the
 * gestures listened to.
 */
#include "logic/keys/GestureKeyMarkerPresenter.h"

#include "core/model/GestureColours.h"
#include "core/model/RoomModel.h"
#include "core/views/KeyMark.h"

#include <utility>

namespace qv::orvela::core
{

GestureKeyMarkerPresenter::GestureKeyMarkerPresenter(std::unique_ptr<IKeyMarker> keyMarker, RoomModel& model)
    : marker(std::move(keyMarker)),
      room(model)
{
    room.addGesturesListener(this);
    room.getSelectedIndex().addListener(this);
    follow(room.getGestures());
    pushMarks();
}

GestureKeyMarkerPresenter::~GestureKeyMarkerPresenter()
{
    unfollowAll();
    room.getSelectedIndex().removeListener(this);
    room.removeGesturesListener(this);
}

void GestureKeyMarkerPresenter::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures)
{
    // Old registrations are removed through stored pointers, so gestures leaving the list must
    // outlive this call.
    unfollowAll();
    follow(gestures);
    pushMarks();
}

void GestureKeyMarkerPresenter::valueChanged(std::string)
{
    pushMarks();
}

// Only the gestures' keys arrive here; colours come through the string overload and the selection
// through the optional one.
void GestureKeyMarkerPresenter::valueChanged(int)
{
    pushMarks();
}

void GestureKeyMarkerPresenter::valueChanged(std::optional<std::uint64_t>)
{
    pushMarks();
}

void GestureKeyMarkerPresenter::follow(const std::vector<std::unique_ptr<Gesture>>& gestures)
{
    for (const auto& gesture : gestures)
    {
        gesture->getKey().addListener(this);
        gesture->getColour().addListener(this);
        followed.push_back(gesture.get());
    }
}

void GestureKeyMarkerPresenter::unfollowAll()
{
    for (Gesture* gesture : followed)
    {
        gesture->getKey().removeListener(this);
        gesture->getColour().removeListener(this);
    }
    followed.clear();
}

void GestureKeyMarkerPresenter::pushMarks()
{
    const auto selected = room.getSelectedIndex().get();
    std::vector<KeyMark> marks;
    marks.reserve(room.getGestureCount());
    // Counts positions in the room's list, which is what the selection refers to.
    std::uint64_t index = 0;
    for (const auto& gesture : room.getGestures())
    {
        const int key = gesture->getKey().get();
        // With 1 selected, only the second gesture is marked as selected. An empty selection
        // equals no index, so then no mark is. The key also goes into resolving the colour, so a
        // key change can alter both.
        marks.push_back(KeyMark{key, resolveGestureColour(gesture->getColour().get(), key), selected == index});
        ++index;
    }
    marker->setMarks(marks);
}

} // namespace qv::orvela::core
