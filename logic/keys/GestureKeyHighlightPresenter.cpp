/*
 * Pushes the room's gesture keys to a highlighter whenever the list or a single key changes. The
 * followed list records the gestures whose keys have this listener, so that a list change can drop
 * the old registrations before making new ones.
 */
#include "logic/keys/GestureKeyHighlightPresenter.h"

#include "core/model/RoomModel.h"

#include <utility>

namespace qv::orvela::core
{

GestureKeyHighlightPresenter::GestureKeyHighlightPresenter(std::unique_ptr<IKeyHighlighter> keyHighlighter,
                                                           RoomModel& model)
    : highlighter(std::move(keyHighlighter)),
      room(model)
{
    room.addGesturesListener(this);
    follow(room.getGestures());
    pushKeys();
}

GestureKeyHighlightPresenter::~GestureKeyHighlightPresenter()
{
    unfollowAll();
    room.removeGesturesListener(this);
}

void GestureKeyHighlightPresenter::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures)
{
    // This goes through the pointers kept from the previous list, so gestures being removed must
    // still be alive while this notification runs.
    unfollowAll();
    follow(gestures);
    pushKeys();
}

void GestureKeyHighlightPresenter::valueChanged(int)
{
    pushKeys();
}

void GestureKeyHighlightPresenter::follow(const std::vector<std::unique_ptr<Gesture>>& gestures)
{
    for (const auto& gesture : gestures)
    {
        gesture->getKey().addListener(this);
        followed.push_back(gesture.get());
    }
}

void GestureKeyHighlightPresenter::unfollowAll()
{
    for (Gesture* gesture : followed)
        gesture->getKey().removeListener(this);
    // Emptied so that the next follow starts afresh and no gesture is unregistered twice.
    followed.clear();
}

void GestureKeyHighlightPresenter::pushKeys()
{
    highlighter->setHighlightedKeys(room.getGestureKeys());
}

} // namespace qv::orvela::core
