#pragma once

#include "uicore/buttons/IconButton.h"

namespace qv::uicore
{
/** Opens the room menu: a cube on a rounded square. */
class RoomButton : public IconButton
{
public:
    /** Builds the button with its icon and default colours. */
    RoomButton();
};
} // namespace qv::uicore
