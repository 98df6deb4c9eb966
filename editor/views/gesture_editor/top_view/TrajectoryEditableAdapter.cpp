/*
 * Passes the enabled state straight to the view's editable switch and keeps no state of its own.
 */
#include "editor/views/gesture_editor/top_view/TrajectoryEditableAdapter.h"

namespace qv::orvela
{
TrajectoryEditableAdapter::TrajectoryEditableAdapter(TrajectoryComponent& component) : view(&component) {}

void TrajectoryEditableAdapter::setEnabled(bool enabled)
{
    view->setEditable(enabled);
}
} // namespace qv::orvela
