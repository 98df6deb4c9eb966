#pragma once

#include "uicore/buttons/IconButton.h"

namespace qv::uicore
{
/** Adds or grows: a plus sign on a round background. */
class PlusButton : public IconButton
{
public:
    /** Builds the button with its icon and default colours. */
    PlusButton();
};
} // namespace qv::uicore
