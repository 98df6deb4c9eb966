/*
 * Plus icon button that keeps IconButton's default elliptical background.
 */
#include "uicore/buttons/PlusButton.h"

#include <BinaryData.h>

namespace qv::uicore
{
PlusButton::PlusButton() : IconButton(BinaryData::plus_svg, BinaryData::plus_svgSize) {}
} // namespace qv::uicore
