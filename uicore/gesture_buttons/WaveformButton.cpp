/*
 * Wave icon button with a rounded background; clicks do not toggle it.
 */
#include "uicore/gesture_buttons/WaveformButton.h"

#include <BinaryData.h>

namespace qv::uicore
{
WaveformButton::WaveformButton() : IconButton(BinaryData::wave_svg, BinaryData::wave_svgSize)
{
    setRounded(true);
}
} // namespace qv::uicore
