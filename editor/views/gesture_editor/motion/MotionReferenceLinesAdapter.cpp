/*
 * Passes the path fractions on in the caller's order, which decides the number drawn beside each
 * line.
 */
#include "editor/views/gesture_editor/motion/MotionReferenceLinesAdapter.h"

namespace qv::orvela
{
MotionReferenceLinesAdapter::MotionReferenceLinesAdapter(MotionComponent& component) : view(&component) {}

void MotionReferenceLinesAdapter::setPositions(const std::vector<float>& pathFractions)
{
    view->setReferenceLines(pathFractions);
}
} // namespace qv::orvela
