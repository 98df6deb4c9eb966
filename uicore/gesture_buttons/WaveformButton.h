#pragma once

#include "uicore/buttons/IconButton.h"

namespace qv::uicore
{
/** Shows a waveform: upright bars of different heights on a rounded square. */
class WaveformButton : public IconButton
{
public:
    /** Builds the button with its icon and default colours. */
    WaveformButton();
};
} // namespace qv::uicore
