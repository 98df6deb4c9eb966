/*
 * Carries the curve both ways: an edit goes from the view into the value through motionEdited, and
 * a stored change comes back to the view through valueChanged.
 */
#include "logic/gesture_editor/GestureMotionPresenter.h"

namespace qv::orvela::core
{

GestureMotionPresenter::GestureMotionPresenter(std::unique_ptr<IMotionView> view,
                                               IValue<std::vector<MotionNode>>& motion)
    : view(std::move(view)),
      motion(motion)
{
    this->view->addListener(this);
    motion.addListener(this);
    this->view->setNodes(motion.get());
}

GestureMotionPresenter::~GestureMotionPresenter()
{
    motion.removeListener(this);
    view->removeListener(this);
}

void GestureMotionPresenter::motionEdited()
{
    auto nodes = view->getNodes();
    if (nodes.size() < 2)
    {
        view->setNodes(motion.get());
        return;
    }
    motion.set(std::move(nodes));
}

void GestureMotionPresenter::valueChanged(std::vector<MotionNode> nodes)
{
    // When the view already holds these nodes, as after its own edit, setNodes is skipped and the
    // round trip ends.
    if (view->getNodes() != nodes)
        view->setNodes(nodes);
}

} // namespace qv::orvela::core
