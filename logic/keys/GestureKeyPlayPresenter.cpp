#include "logic/keys/GestureKeyPlayPresenter.h"

#include "core/factory/IFactory.h"
#include "core/model/PlayerNotFoundException.h"
#include "core/model/RoomModel.h"

#include <utility>

namespace qv::orvela::core
{

GestureKeyPlayPresenter::GestureKeyPlayPresenter(std::unique_ptr<IKeyboard> keys, RoomModel& model,
                                                 ISamplePlayerProvider& provider, IFactory& factory)
    : keyboard(std::move(keys)),
      room(model),
      players(provider),
      keyFinder(factory.createGestureKeyFinder())
{
    keyboard->addListener(this);
}

GestureKeyPlayPresenter::~GestureKeyPlayPresenter()
{
    keyboard->removeListener(this);
}

void GestureKeyPlayPresenter::keyPressed(int note, bool shiftDown)
{
    if (shiftDown)
        return;
    const auto index = keyFinder->indexOfKey(room.getGestureKeys(), note);
    if (!index)
        return;
    ISamplePlayer* player = nullptr;
    try
    {
        player = &players.playerFor(&room.getGesture(*index));
    }
    catch (const PlayerNotFoundException&)
    {
        // A gesture not yet bound to a player has nothing to sound; a click must not take the
        // editor down with it.
        return;
    }
    // Stop then play restarts the sound from the beginning even while it is still sounding.
    player->stop();
    player->play();
    heldKeys[note] = player;
}

void GestureKeyPlayPresenter::keyReleased(int note)
{
    const auto held = heldKeys.find(note);
    if (held == heldKeys.end())
        return;
    held->second->stop();
    heldKeys.erase(held);
}

} // namespace qv::orvela::core
