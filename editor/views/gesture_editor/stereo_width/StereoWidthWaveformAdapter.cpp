/*
 * Passes the channels by reference straight to the view and keeps nothing of them here.
 */
#include "editor/views/gesture_editor/stereo_width/StereoWidthWaveformAdapter.h"

namespace qv::orvela
{
StereoWidthWaveformAdapter::StereoWidthWaveformAdapter(StereoWidthComponent& component) : view(&component) {}

void StereoWidthWaveformAdapter::setWaveform(const std::vector<std::vector<float>>& channels)
{
    view->setWaveform(channels);
}
} // namespace qv::orvela
