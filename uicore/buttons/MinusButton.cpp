/*
 * Minus icon button that keeps IconButton's default elliptical background.
 */
#include "uicore/buttons/MinusButton.h"

#include <BinaryData.h>

namespace qv::uicore
{
MinusButton::MinusButton() : IconButton(BinaryData::minus_svg, BinaryData::minus_svgSize) {}
} // namespace qv::uicore
