/*
 * Pencil icon button that flips its toggle state on each click.
 */
#include "uicore/buttons/EditButton.h"

#include <BinaryData.h>

namespace qv::uicore
{
EditButton::EditButton() : IconButton(BinaryData::pencil_svg, BinaryData::pencil_svgSize)
{
    setRounded(true);
    setClickingTogglesState(true);
}
} // namespace qv::uicore
