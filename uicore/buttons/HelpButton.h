#pragma once

#include "uicore/buttons/IconButton.h"

namespace qv::uicore
{
/** Opens help: a question mark in a circle on a rounded square. */
class HelpButton : public IconButton
{
public:
    /** Builds the button with its icon and default colours. */
    HelpButton();
};
} // namespace qv::uicore
