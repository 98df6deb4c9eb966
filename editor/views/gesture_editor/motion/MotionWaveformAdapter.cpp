/*
 * Hands the channels to the view, which passes them to its painter and repaints.
 */
#include "editor/views/gesture_editor/motion/MotionWaveformAdapter.h"

namespace qv::orvela
{
MotionWaveformAdapter::MotionWaveformAdapter(MotionComponent& component) : view(&component) {}

void MotionWaveformAdapter::setWaveform(const std::vector<std::vector<float>>& channels)
{
    view->setWaveform(channels);
}
} // namespace qv::orvela
