/*
 * Hands the embedded cross to IconButton and rounds its background.
 */
#include "uicore/buttons/CloseButton.h"

#include <BinaryData.h>

namespace qv::uicore
{
CloseButton::CloseButton() : IconButton(BinaryData::x_svg, BinaryData::x_svgSize)
{
    setRounded(true);
}
} // namespace qv::uicore
