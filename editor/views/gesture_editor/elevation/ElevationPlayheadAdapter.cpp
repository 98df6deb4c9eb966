/*
 * Hands the playhead's visibility and position on to the elevation view unchanged, with no range
 * check or stored copy here.
 */
#include "editor/views/gesture_editor/elevation/ElevationPlayheadAdapter.h"

namespace qv::orvela
{
ElevationPlayheadAdapter::ElevationPlayheadAdapter(ElevationComponent& component) : view(&component) {}

void ElevationPlayheadAdapter::setVisible(bool visible)
{
    view->setPlayheadVisible(visible);
}

void ElevationPlayheadAdapter::setPosition(float position)
{
    view->setPlayheadPosition(position);
}
} // namespace qv::orvela
