#pragma once

#include "uicore/buttons/IconButton.h"

namespace qv::uicore
{
/** Opens the trim editor: scissors on a rounded square. */
class TrimButton : public IconButton
{
public:
    /** Builds the button with its icon and default colours. */
    TrimButton();
};
} // namespace qv::uicore
