#include "editor/shell/adapters/ProgressBarAdapter.h"

#include <cmath>

namespace qv::orvela
{

ProgressBarAdapter::ProgressBarAdapter(uicore::ProgressBar& b) : bar(&b) {}

// As the meter's adapter: a NaN would be stored and repainted as a change on every update.
void ProgressBarAdapter::setProgress(float progress)
{
    bar->setProgress(std::isnan(progress) ? 0.0f : progress);
}

} // namespace qv::orvela
