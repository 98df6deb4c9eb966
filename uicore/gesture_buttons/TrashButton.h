#pragma once

#include "uicore/buttons/IconButton.h"

namespace qv::uicore
{
/** Deletes: a waste bin on a rounded square. */
class TrashButton : public IconButton
{
public:
    /** Builds the button with its icon and default colours. */
    TrashButton();
};
} // namespace qv::uicore
