#include "editor/shell/adapters/LevelIndicatorAdapter.h"

#include <cmath>

namespace qv::orvela
{

LevelIndicatorAdapter::LevelIndicatorAdapter(uicore::LevelIndicator& m) : meter(&m) {}

// A NaN sample upstream must not leave the meter storing NaN, which it would repaint on every
// tick as a fresh change: it reads as silence instead.
void LevelIndicatorAdapter::setLevel(float level)
{
    meter->setLevel(std::isnan(level) ? 0.0f : level);
}

} // namespace qv::orvela
