/*
 * Scissors icon button with a rounded background; clicks do not toggle it.
 */
#include "uicore/gesture_buttons/TrimButton.h"

#include <BinaryData.h>

namespace qv::uicore
{
TrimButton::TrimButton() : IconButton(BinaryData::scissors_svg, BinaryData::scissors_svgSize)
{
    setRounded(true);
}
} // namespace qv::uicore
