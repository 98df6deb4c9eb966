#pragma once

#include "uicore/buttons/IconButton.h"

namespace qv::uicore
{
/** Toggles a view on and off: an eye on a rounded square. */
class EyeButton : public IconButton
{
public:
    /** Builds the button with its icon and default colours. */
    EyeButton();
};
} // namespace qv::uicore
