/*
 * Copy icon button; painting and colours come entirely from IconButton.
 */
#include "uicore/gesture_buttons/CopyButton.h"

#include <BinaryData.h>

namespace qv::uicore
{
CopyButton::CopyButton() : IconButton(BinaryData::copy_svg, BinaryData::copy_svgSize)
{
    setRounded(true);
}
} // namespace qv::uicore
