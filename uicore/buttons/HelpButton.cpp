/*
 * Question-mark icon button that keeps no toggle state when clicked.
 */
#include "uicore/buttons/HelpButton.h"

#include <BinaryData.h>

namespace qv::uicore
{
HelpButton::HelpButton() : IconButton(BinaryData::question_svg, BinaryData::question_svgSize)
{
    setRounded(true);
}
} // namespace qv::uicore
