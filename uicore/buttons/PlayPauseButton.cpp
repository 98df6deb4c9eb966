/*
 * Adds a second icon that IconButton shows while toggled on; if that is null, the play icon stays.
 */
#include "uicore/buttons/PlayPauseButton.h"

#include "uicore/theme/SvgIcon.h"

#include <BinaryData.h>

namespace qv::uicore
{
PlayPauseButton::PlayPauseButton() : IconButton(BinaryData::play_svg, BinaryData::play_svgSize)
{
    onIcon = recolourSvgIcon(BinaryData::pause_svg, BinaryData::pause_svgSize);
    setClickingTogglesState(true);
    applyDefaultColours();
}
} // namespace qv::uicore
