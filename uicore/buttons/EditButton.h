#pragma once

#include "uicore/buttons/IconButton.h"

namespace qv::uicore
{
/** Toggles an edit mode: a pencil on a rounded square. */
class EditButton : public IconButton
{
public:
    /** Builds the button with its icon and default colours. */
    EditButton();
};
} // namespace qv::uicore
