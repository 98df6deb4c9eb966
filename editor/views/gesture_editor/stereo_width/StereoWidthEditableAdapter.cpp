/*
 * Passes the enabled state straight to the view's editing switch and keeps no copy of it.
 */
#include "editor/views/gesture_editor/stereo_width/StereoWidthEditableAdapter.h"

namespace qv::orvela
{
StereoWidthEditableAdapter::StereoWidthEditableAdapter(StereoWidthComponent& component) : view(&component) {}

void StereoWidthEditableAdapter::setEnabled(bool enabled)
{
    view->setEditable(enabled);
}
} // namespace qv::orvela
