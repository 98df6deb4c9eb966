/*
 * Converts between the view's points and the core's motion nodes, and fans the view's single edit
 * callback out to a set of listeners. The notification carries no nodes; getNodes supplies them.
 */
#include "editor/views/gesture_editor/motion/MotionViewAdapter.h"

namespace qv::orvela
{
MotionViewAdapter::MotionViewAdapter(MotionComponent& component) : view(&component)
{
    // Replaces any callback set earlier. The lambda holds this, so a copied or moved adapter would
    // leave it pointing at the wrong object.
    view->onNodesEdited = [this](const std::vector<juce::Point<float>>&)
    { listeners.notify([](core::IMotionView::Listener& l) { l.motionEdited(); }); };
}

MotionViewAdapter::~MotionViewAdapter()
{
    view->onNodesEdited = nullptr;
}

std::vector<core::MotionNode> MotionViewAdapter::getNodes() const
{
    const auto points = view->getNodes();
    std::vector<core::MotionNode> nodes;
    nodes.reserve(points.size());
    for (const auto& point : points)
        nodes.push_back({point.x, point.y});
    return nodes;
}

void MotionViewAdapter::setNodes(const std::vector<core::MotionNode>& nodes)
{
    std::vector<juce::Point<float>> points;
    points.reserve(nodes.size());
    for (const auto& node : nodes)
        points.emplace_back(node.time, node.position);
    view->setNodes(points);
}

void MotionViewAdapter::addListener(core::IMotionView::Listener* listener)
{
    listeners.add(listener);
}

void MotionViewAdapter::removeListener(core::IMotionView::Listener* listener)
{
    listeners.remove(listener);
}
} // namespace qv::orvela
