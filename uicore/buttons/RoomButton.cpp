/*
 * Room icon button with a rounded background and no toggling.
 */
#include "uicore/buttons/RoomButton.h"

#include <BinaryData.h>

namespace qv::uicore
{
RoomButton::RoomButton() : IconButton(BinaryData::room_svg, BinaryData::room_svgSize)
{
    setRounded(true);
}
} // namespace qv::uicore
