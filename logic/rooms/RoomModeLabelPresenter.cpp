/*
 * Keeps a label's text in step with the room mode, with the constructor and later changes both
 * going through valueChanged.
 */
#include "logic/rooms/RoomModeLabelPresenter.h"

#include <utility>

namespace qv::orvela::core
{

RoomModeLabelPresenter::RoomModeLabelPresenter(std::unique_ptr<ILabel> titleLabel, IValue<RoomMode>& mode)
    : title(std::move(titleLabel)),
      roomMode(mode)
{
    roomMode.addListener(this);
    // Sets the title before any change of mode arrives.
    valueChanged(roomMode.get());
}

RoomModeLabelPresenter::~RoomModeLabelPresenter()
{
    roomMode.removeListener(this);
}

void RoomModeLabelPresenter::valueChanged(RoomMode mode)
{
    title->setText(mode == RoomMode::RoomSettings ? roomSettingsTitle : newRoomTitle);
}

} // namespace qv::orvela::core
