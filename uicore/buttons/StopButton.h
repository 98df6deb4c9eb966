#pragma once

#include "uicore/buttons/IconButton.h"

namespace qv::uicore
{
/** Stops playback: a square on a round background. */
class StopButton : public IconButton
{
public:
    /** Builds the button with its icon and default colours. */
    StopButton();
};
} // namespace qv::uicore
