/*
 * Stop icon button that keeps IconButton's default elliptical background.
 */
#include "uicore/buttons/StopButton.h"

#include <BinaryData.h>

namespace qv::uicore
{
StopButton::StopButton() : IconButton(BinaryData::stop_svg, BinaryData::stop_svgSize) {}
} // namespace qv::uicore
