#pragma once

#include "uicore/buttons/IconButton.h"

namespace qv::uicore
{
/** Closes a window or an overlay: a cross on a rounded square. */
class CloseButton : public IconButton
{
public:
    /** Builds the button with its icon and default colours. */
    CloseButton();
};
} // namespace qv::uicore
