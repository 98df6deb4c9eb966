#pragma once

#include "core/editing/IGestureKeyFinder.h"
#include "core/factory/IPresenter.h"
#include "core/ports/ISamplePlayer.h"
#include "core/ports/ISamplePlayerProvider.h"
#include "core/views/IKeyboard.h"

#include <map>
#include <memory>

namespace qv::orvela::core
{

class IFactory;
class RoomModel;

/** Plays a gesture from the on-screen keyboard: a plain click on a gesture's key restarts it
    from the beginning, releasing the key stops what that press started (even if the gesture
    has moved to another key meanwhile). Shift-clicks belong to GestureKeySelectPresenter.
    Message thread. */
class GestureKeyPlayPresenter : public IPresenter, public IKeyboard::Listener
{
public:
    /** Registers on the keyboard. room and players must outlive the presenter; the key finder
        comes from factory. */
    GestureKeyPlayPresenter(std::unique_ptr<IKeyboard> keyboard, RoomModel& room, ISamplePlayerProvider& players,
                            IFactory& factory);
    /** Unregisters from the keyboard; keys still held are not stopped. */
    ~GestureKeyPlayPresenter() override;

    GestureKeyPlayPresenter(const GestureKeyPlayPresenter&) = delete;
    GestureKeyPlayPresenter& operator=(const GestureKeyPlayPresenter&) = delete;

    void keyPressed(int note, bool shiftDown) override;
    void keyReleased(int note) override;

private:
    std::unique_ptr<IKeyboard> keyboard;
    RoomModel& room;
    ISamplePlayerProvider& players;
    std::unique_ptr<IGestureKeyFinder> keyFinder;
    std::map<int, ISamplePlayer*> heldKeys;
};

} // namespace qv::orvela::core
