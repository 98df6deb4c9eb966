/*
 * Passes the room height straight to the elevation view, which repaints on each call.
 */
#include "editor/views/gesture_editor/elevation/ElevationFrameAdapter.h"

namespace qv::orvela
{
ElevationFrameAdapter::ElevationFrameAdapter(ElevationComponent& component) : view(&component) {}

void ElevationFrameAdapter::setRoomHeight(float metres)
{
    view->setRoomHeight(metres);
}
} // namespace qv::orvela
