#pragma once

#include "uicore/buttons/IconButton.h"

namespace qv::uicore
{
/** Opens a curve editor: a zig-zag line over two axes on a rounded square. */
class CurveButton : public IconButton
{
public:
    /** Builds the button with its icon and default colours. */
    CurveButton();
};
} // namespace qv::uicore
