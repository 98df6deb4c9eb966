/*
 * Turns Shift-clicks on the keyboard into a change of the room's selected index, using the key
 * finder to get from a note to a gesture's position; plain clicks are ignored.
 */
#include "logic/keys/GestureKeySelectPresenter.h"

#include "core/factory/IFactory.h"
#include "core/model/RoomModel.h"

#include <cstdint>
#include <utility>

namespace qv::orvela::core
{

GestureKeySelectPresenter::GestureKeySelectPresenter(std::unique_ptr<IKeyboard> keys, RoomModel& model,
                                                     IFactory& factory)
    : keyboard(std::move(keys)),
      room(model),
      keyFinder(factory.createGestureKeyFinder())
{
    keyboard->addListener(this);
}

GestureKeySelectPresenter::~GestureKeySelectPresenter()
{
    keyboard->removeListener(this);
}

void GestureKeySelectPresenter::keyPressed(int note, bool shiftDown)
{
    if (!shiftDown)
        return;
    // Tests whether an index was found, not its value, so position 0 can be selected; a key
    // without a gesture leaves the selection as it was.
    if (const auto index = keyFinder->indexOfKey(room.getGestureKeys(), note))
        room.getSelectedIndex().set(static_cast<std::uint64_t>(*index));
}

void GestureKeySelectPresenter::keyReleased(int) {}

} // namespace qv::orvela::core
