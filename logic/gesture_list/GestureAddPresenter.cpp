/*
 * Looks for a free key at two moments: when the gestures change, to set the button's state, and on
 * a click, to get the key the new gesture takes.
 */
#include "logic/gesture_list/GestureAddPresenter.h"

#include "core/factory/IFactory.h"
#include "core/model/RoomModel.h"

#include <utility>

namespace qv::orvela::core
{

namespace
{

const std::string kNewGestureName = "New Gesture";

} // namespace

GestureAddPresenter::GestureAddPresenter(std::unique_ptr<IButton> addButton, RoomModel& model, IFactory& factory)
    : button(std::move(addButton)),
      room(model),
      keyFinder(factory.createGestureKeyFinder())
{
    button->addListener(this);
    room.addGesturesListener(this);
    pushEnabled();
}

GestureAddPresenter::~GestureAddPresenter()
{
    room.removeGesturesListener(this);
    button->removeListener(this);
}

void GestureAddPresenter::buttonClicked()
{
    // The button may still report a click that was on its way when the last key was taken.
    const auto key = keyFinder->findFreeKey(room.getGestureKeys());
    // With no key free the click does nothing.
    if (key)
        room.addGesture(kNewGestureName, *key);
}

void GestureAddPresenter::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>&)
{
    // The list passed in is ignored, since the keys are read from the room.
    pushEnabled();
}

void GestureAddPresenter::pushEnabled()
{
    // The key found is not kept; a click searches again.
    button->setEnabled(keyFinder->findFreeKey(room.getGestureKeys()).has_value());
}

} // namespace qv::orvela::core
