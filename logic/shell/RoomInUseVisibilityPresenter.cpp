/*
 * Keeps an overlay's visibility equal to a bool value: the constructor pushes the current state
 * through valueChanged, and later changes arrive there by notification.
 */
#include "logic/shell/RoomInUseVisibilityPresenter.h"

namespace qv::orvela::core
{

RoomInUseVisibilityPresenter::RoomInUseVisibilityPresenter(IShowable& inUseOverlay, IValue<bool>& inUse)
    : overlay(inUseOverlay),
      roomInUse(inUse)
{
    roomInUse.addListener(this);
    valueChanged(roomInUse.get());
}

RoomInUseVisibilityPresenter::~RoomInUseVisibilityPresenter()
{
    roomInUse.removeListener(this);
}

void RoomInUseVisibilityPresenter::valueChanged(bool inUse)
{
    overlay.setShown(inUse);
}

} // namespace qv::orvela::core
