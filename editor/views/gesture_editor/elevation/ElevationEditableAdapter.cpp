/*
 * Forwards the enable switch to the elevation view, which does the work of ending a drag.
 */
#include "editor/views/gesture_editor/elevation/ElevationEditableAdapter.h"

namespace qv::orvela
{
ElevationEditableAdapter::ElevationEditableAdapter(ElevationComponent& component) : view(&component) {}

void ElevationEditableAdapter::setEnabled(bool enabled)
{
    view->setEditable(enabled);
}
} // namespace qv::orvela
