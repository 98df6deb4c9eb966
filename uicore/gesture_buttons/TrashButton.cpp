/*
 * Trash icon button with a rounded background; clicks do not toggle it.
 */
#include "uicore/gesture_buttons/TrashButton.h"

#include <BinaryData.h>

namespace qv::uicore
{
TrashButton::TrashButton() : IconButton(BinaryData::trash_svg, BinaryData::trash_svgSize)
{
    setRounded(true);
}
} // namespace qv::uicore
