/*
 * Chart-line icon button with a rounded background; clicks do not toggle it.
 */
#include "uicore/gesture_buttons/CurveButton.h"

#include <BinaryData.h>

namespace qv::uicore
{
CurveButton::CurveButton() : IconButton(BinaryData::chartline_svg, BinaryData::chartline_svgSize)
{
    setRounded(true);
}
} // namespace qv::uicore
