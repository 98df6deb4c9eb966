/*
 * Drives the room commands and the explanation for their being disabled from a single optional
 * identifier, so both change in the same call.
 */
#include "logic/rooms/RoomCommandsEnablePresenter.h"

#include "core/units/ProgramConstants.h"

#include <utility>

namespace qv::orvela::core
{

RoomCommandsEnablePresenter::RoomCommandsEnablePresenter(std::unique_ptr<IEnableable> commands,
                                                         std::unique_ptr<IDisabledReason> menuReason,
                                                         IValue<std::optional<std::string>>& openRoomId)
    : roomCommands(std::move(commands)),
      reason(std::move(menuReason)),
      roomId(openRoomId)
{
    roomId.addListener(this);
    // Passes the present value through the listener method, so the starting state follows the same
    // path as later changes.
    valueChanged(roomId.get());
}

RoomCommandsEnablePresenter::~RoomCommandsEnablePresenter()
{
    roomId.removeListener(this);
}

void RoomCommandsEnablePresenter::valueChanged(std::optional<std::string> newRoomId)
{
    const bool roomOpen = newRoomId.has_value();
    roomCommands->setEnabled(roomOpen);
    // While a room is open an empty reason is sent, replacing the text set when none was.
    reason->setDisabledReason(roomOpen ? std::string() : kNoRoomOpenMenuReason);
}

} // namespace qv::orvela::core
