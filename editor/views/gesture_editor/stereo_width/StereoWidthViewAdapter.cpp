/*
 * Converts between the core's width nodes and the view's points, x being the time and y the width,
 * and fans the view's single edit callback out to a set of listeners. The node list the callback
 * brings is dropped: getNodes reads the view afresh each time, so no second copy here can go
 * stale.
 */
#include "editor/views/gesture_editor/stereo_width/StereoWidthViewAdapter.h"

namespace qv::orvela
{
StereoWidthViewAdapter::StereoWidthViewAdapter(StereoWidthComponent& component) : view(&component)
{
    // The callback holds a raw this and the view has room for just one, so a second adapter on the
    // same view would replace it.
    view->onNodesEdited = [this](const std::vector<juce::Point<float>>&)
    { listeners.notify([](core::IStereoWidthView::Listener& l) { l.stereoWidthEdited(); }); };
}

StereoWidthViewAdapter::~StereoWidthViewAdapter()
{
    view->onNodesEdited = nullptr;
}

std::vector<core::WidthNode> StereoWidthViewAdapter::getNodes() const
{
    const auto points = view->getNodes();
    std::vector<core::WidthNode> nodes;
    nodes.reserve(points.size());
    for (const auto& point : points)
        nodes.push_back({point.x, point.y});
    return nodes;
}

void StereoWidthViewAdapter::setNodes(const std::vector<core::WidthNode>& nodes)
{
    std::vector<juce::Point<float>> points;
    points.reserve(nodes.size());
    for (const auto& node : nodes)
        points.emplace_back(node.time, node.width);
    view->setNodes(points);
}

void StereoWidthViewAdapter::addListener(core::IStereoWidthView::Listener* listener)
{
    listeners.add(listener);
}

void StereoWidthViewAdapter::removeListener(core::IStereoWidthView::Listener* listener)
{
    listeners.remove(listener);
}
} // namespace qv::orvela
