/*
 * Passes visibility and position on to the waveform's playhead; a NaN or infinite position is
 * dropped, so the last finite one given stays in force.
 */
#include "editor/panels/trim/TrimPlayheadAdapter.h"

#include "uicore/waveform/Waveform.h"

#include <cmath>

namespace qv::orvela
{
TrimPlayheadAdapter::TrimPlayheadAdapter(uicore::Waveform& waveformToDrive) : waveform(&waveformToDrive) {}

void TrimPlayheadAdapter::setVisible(bool visible)
{
    waveform->setWaveformPlayheadVisible(visible);
}

void TrimPlayheadAdapter::setPosition(float position)
{
    if (std::isfinite(position))
        waveform->setWaveformPlayhead(position);
}
} // namespace qv::orvela
