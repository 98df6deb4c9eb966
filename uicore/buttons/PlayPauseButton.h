#pragma once

#include "uicore/buttons/IconButton.h"

namespace qv::uicore
{
/** Starts and pauses playback: a toggle that shows a play triangle while off and two bars while
    on, on a round background. */
class PlayPauseButton : public IconButton
{
public:
    /** Builds the button with both icons, clicking-toggles on and the default colours. */
    PlayPauseButton();
};
} // namespace qv::uicore
