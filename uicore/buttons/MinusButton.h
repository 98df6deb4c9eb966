#pragma once

#include "uicore/buttons/IconButton.h"

namespace qv::uicore
{
/** Removes or shrinks: a minus sign on a round background. */
class MinusButton : public IconButton
{
public:
    /** Builds the button with its icon and default colours. */
    MinusButton();
};
} // namespace qv::uicore
