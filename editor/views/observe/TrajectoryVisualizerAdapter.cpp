/*
 * Copies the caller's records into a temporary, because the scene's setter takes an rvalue to move
 * from.
 */
#include "editor/views/observe/TrajectoryVisualizerAdapter.h"

#include "editor/views/scene/OpenGLComponent.h"

namespace qv::orvela
{
void TrajectoryVisualizerAdapter::setTrajectories(const std::vector<core::TrajectoryVisual>& records)
{
    scene->setTrajectories(std::vector<core::TrajectoryVisual>(records));
}
} // namespace qv::orvela
