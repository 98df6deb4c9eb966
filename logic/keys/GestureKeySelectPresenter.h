#pragma once

#include "core/editing/IGestureKeyFinder.h"
#include "core/factory/IPresenter.h"
#include "core/views/IKeyboard.h"

#include <memory>

namespace qv::orvela::core
{

class IFactory;
class RoomModel;

/** Selects a gesture from the on-screen keyboard: a Shift-click on a gesture's key makes it the
    room's selected gesture, without sound. Message thread. */
class GestureKeySelectPresenter : public IPresenter, public IKeyboard::Listener
{
public:
    /** Registers on the keyboard. The room must outlive the presenter; the key finder comes
        from factory. */
    GestureKeySelectPresenter(std::unique_ptr<IKeyboard> keyboard, RoomModel& room, IFactory& factory);
    /** Unregisters from the keyboard. */
    ~GestureKeySelectPresenter() override;

    GestureKeySelectPresenter(const GestureKeySelectPresenter&) = delete;
    GestureKeySelectPresenter& operator=(const GestureKeySelectPresenter&) = delete;

    void keyPressed(int note, bool shiftDown) override;
    void keyReleased(int note) override;

private:
    std::unique_ptr<IKeyboard> keyboard;
    RoomModel& room;
    std::unique_ptr<IGestureKeyFinder> keyFinder;
};

} // namespace qv::orvela::core
