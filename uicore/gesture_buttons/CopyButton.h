#pragma once

#include "uicore/buttons/IconButton.h"

namespace qv::uicore
{
/** Copies the selected item: two overlapping squares on a rounded square. */
class CopyButton : public IconButton
{
public:
    /** Builds the button with its icon and default colours. */
    CopyButton();
};
} // namespace qv::uicore
