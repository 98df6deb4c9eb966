/*
 * Stores edits of the path and shows stored changes in the view. The presenter listens to the
 * trajectory alone; motion and stereo width are only written, and only when the path has been
 * cleared.
 */
#include "logic/gesture_editor/GestureTrajectoryPresenter.h"

#include "core/model/DefaultNodeLists.h"

namespace qv::orvela::core
{

GestureTrajectoryPresenter::GestureTrajectoryPresenter(std::unique_ptr<ITrajectoryView> view,
                                                       IValue<std::vector<TrajectoryNode>>& trajectory,
                                                       IValue<std::vector<MotionNode>>& motion,
                                                       IValue<std::vector<WidthNode>>& stereoWidth)
    : view(std::move(view)),
      trajectory(trajectory),
      motion(motion),
      stereoWidth(stereoWidth)
{
    this->view->addListener(this);
    trajectory.addListener(this);
    this->view->setNodes(trajectory.get());
}

GestureTrajectoryPresenter::~GestureTrajectoryPresenter()
{
    trajectory.removeListener(this);
    view->removeListener(this);
}

void GestureTrajectoryPresenter::trajectoryEdited()
{
    auto nodes = view->getNodes();
    // One node is enough for a path, unlike the two a motion or width curve needs.
    if (!nodes.empty())
    {
        trajectory.set(std::move(nodes));
        return;
    }
    // The path was cleared: a gesture always keeps at least one node to sound from.
    const auto defaultPath = makeDefaultTrajectory();
    // The view is filled before the value is set, so a notification from that set can find the
    // default path already shown and leave the view alone.
    view->setNodes(defaultPath);
    trajectory.set(defaultPath);
    motion.set(makeDefaultMotion());
    stereoWidth.set(makeDefaultStereoWidth());
}

void GestureTrajectoryPresenter::valueChanged(std::vector<TrajectoryNode> nodes)
{
    if (view->getNodes() != nodes)
        view->setNodes(nodes);
}

} // namespace qv::orvela::core
