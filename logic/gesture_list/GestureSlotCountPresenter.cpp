/*
 * Keeps a label showing how many keys the room's gestures use. Changes to the list and to single
 * keys both lead to pushText(), which counts again from the room instead of adjusting a running
 * number. Listening to each key needs followed, the record of gestures to unregister from later.
 */
#include "logic/gesture_list/GestureSlotCountPresenter.h"

#include "core/factory/IFactory.h"
#include "core/model/RoomModel.h"

#include <string>
#include <utility>

namespace qv::orvela::core
{

namespace
{

// Integers only: std::to_string of an integer never groups digits, whatever the locale.
std::string makeSlotText(std::size_t usedKeys)
{
    return std::to_string(usedKeys) + " / 128";
}

} // namespace

GestureSlotCountPresenter::GestureSlotCountPresenter(std::unique_ptr<ILabel> slotLabel, RoomModel& model,
                                                     IFactory& factory)
    : label(std::move(slotLabel)),
      room(model),
      keyFinder(factory.createGestureKeyFinder())
{
    room.addGesturesListener(this);
    follow(room.getGestures());
    pushText();
}

GestureSlotCountPresenter::~GestureSlotCountPresenter()
{
    unfollowAll();
    room.removeGesturesListener(this);
}

void GestureSlotCountPresenter::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures)
{
    // The old entries go first, since a gesture that stays in the list would otherwise be entered
    // in followed twice.
    unfollowAll();
    follow(gestures);
    pushText();
}

void GestureSlotCountPresenter::valueChanged(int)
{
    pushText();
}

void GestureSlotCountPresenter::follow(const std::vector<std::unique_ptr<Gesture>>& gestures)
{
    for (const auto& gesture : gestures)
    {
        gesture->getKey().addListener(this);
        followed.push_back(gesture.get());
    }
}

void GestureSlotCountPresenter::unfollowAll()
{
    for (Gesture* gesture : followed)
        gesture->getKey().removeListener(this);
    followed.clear();
}

void GestureSlotCountPresenter::pushText()
{
    // The finder does the counting from the keys of the whole room; a result of 5 reads "5 / 128".
    label->setText(makeSlotText(keyFinder->countUsedKeys(room.getGestureKeys())));
}

} // namespace qv::orvela::core
