#pragma once

#include "uicore/buttons/IconButton.h"

namespace qv::uicore
{
/** Opens the stereo-width editor: a double-headed arrow on a rounded square. */
class WidthButton : public IconButton
{
public:
    /** Builds the button with its icon and default colours. */
    WidthButton();
};
} // namespace qv::uicore
