/*
 * Eye icon button that flips its toggle state on each click.
 */
#include "uicore/buttons/EyeButton.h"

#include <BinaryData.h>

namespace qv::uicore
{
EyeButton::EyeButton() : IconButton(BinaryData::eye_svg, BinaryData::eye_svgSize)
{
    setRounded(true);
    setClickingTogglesState(true);
}
} // namespace qv::uicore
