#include "logic/gesture_editor/MotionReferenceLinesPresenter.h"

#include "core/trajectory/TrajectoryGeometry.h"

namespace qv::orvela::core
{

MotionReferenceLinesPresenter::MotionReferenceLinesPresenter(std::unique_ptr<IMotionReferenceLines> lines,
                                                             IValue<std::vector<TrajectoryNode>>& trajectory)
    : lines(std::move(lines)),
      trajectory(trajectory)
{
    trajectory.addListener(this);
    push(trajectory.get());
}

MotionReferenceLinesPresenter::~MotionReferenceLinesPresenter()
{
    trajectory.removeListener(this);
}

void MotionReferenceLinesPresenter::valueChanged(std::vector<TrajectoryNode> nodes)
{
    push(nodes);
}

void MotionReferenceLinesPresenter::push(const std::vector<TrajectoryNode>& nodes)
{
    // Built from the notified nodes: this presenter may hear of the change before whatever
    // else keeps a sampled copy of the path.
    lines->setPositions(getNodePathPositions(buildTrajectoryPath(nodes)));
}

} // namespace qv::orvela::core
