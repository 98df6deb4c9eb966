#include "logic/rooms/RoomCancelEnablePresenter.h"

#include <utility>

namespace qv::orvela::core
{

RoomCancelEnablePresenter::RoomCancelEnablePresenter(std::unique_ptr<IEnableable> button,
                                                     IValue<std::optional<std::string>>& openRoomId)
    : cancelButton(std::move(button)),
      roomId(openRoomId)
{
    roomId.addListener(this);
    valueChanged(roomId.get());
}

RoomCancelEnablePresenter::~RoomCancelEnablePresenter()
{
    roomId.removeListener(this);
}

void RoomCancelEnablePresenter::valueChanged(std::optional<std::string> newRoomId)
{
    cancelButton->setEnabled(newRoomId.has_value());
}

} // namespace qv::orvela::core
