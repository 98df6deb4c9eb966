/*
 * Width icon button with a rounded background; clicks do not toggle it.
 */
#include "uicore/gesture_buttons/WidthButton.h"

#include <BinaryData.h>

namespace qv::uicore
{
WidthButton::WidthButton() : IconButton(BinaryData::width_svg, BinaryData::width_svgSize)
{
    setRounded(true);
}
} // namespace qv::uicore
