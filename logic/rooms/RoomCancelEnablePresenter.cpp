/*
 * Works out one button's enabled state from two values, at construction and on a notice from
 * either. Both notices end in update(), which reads the two values itself, so neither listener
 * method holds a rule of its own.
 */
#include "logic/rooms/RoomCancelEnablePresenter.h"

#include <utility>

namespace qv::orvela::core
{

RoomCancelEnablePresenter::RoomCancelEnablePresenter(std::unique_ptr<IEnableable> button,
                                                     IValue<std::optional<std::string>>& openRoomId,
                                                     IValue<std::string>& unopenedRoomProblem)
    : cancelButton(std::move(button)),
      roomId(openRoomId),
      sessionRoomProblem(unopenedRoomProblem)
{
    roomId.addListener(this);
    sessionRoomProblem.addListener(this);
    update();
}

RoomCancelEnablePresenter::~RoomCancelEnablePresenter()
{
    sessionRoomProblem.removeListener(this);
    roomId.removeListener(this);
}

void RoomCancelEnablePresenter::valueChanged(std::optional<std::string>)
{
    update();
}

// The argument stays unused: the rule needs both values, and a notice carries only one of them.
void RoomCancelEnablePresenter::valueChanged(std::string)
{
    update();
}

void RoomCancelEnablePresenter::update()
{
    // One condition is enough: an open room with an empty problem text enables the button, and so
    // does a problem text without a room.
    cancelButton->setEnabled(roomId.get().has_value() || !sessionRoomProblem.get().empty());
}

} // namespace qv::orvela::core
