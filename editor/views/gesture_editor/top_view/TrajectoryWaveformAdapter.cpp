/*
 * Hands the levels to the view as they are, without scaling or storing them here.
 */
#include "editor/views/gesture_editor/top_view/TrajectoryWaveformAdapter.h"

namespace qv::orvela
{
TrajectoryWaveformAdapter::TrajectoryWaveformAdapter(TrajectoryComponent& component) : view(&component) {}

void TrajectoryWaveformAdapter::setWaveform(const std::vector<float>& levels)
{
    view->setWaveform(levels);
}
} // namespace qv::orvela
