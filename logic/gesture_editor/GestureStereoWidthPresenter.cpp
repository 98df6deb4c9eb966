/*
 * Carries the width curve between view and value, converting the scale on each crossing. Edits
 * pass through toModelNodes before they are stored; stored curves pass through toViewNodes before
 * they are shown or compared.
 */
#include "logic/gesture_editor/GestureStereoWidthPresenter.h"

#include <algorithm>

namespace qv::orvela::core
{

namespace
{

constexpr float degreesAtFullScale = 180.0f;

// Like std::clamp, but a NaN stays NaN instead of depending on the comparison order.
float clampUnit(float value)
{
    // Both comparisons are false for NaN, so it falls through to the last branch unchanged.
    return value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
}

} // namespace

GestureStereoWidthPresenter::GestureStereoWidthPresenter(std::unique_ptr<IStereoWidthView> view,
                                                         IValue<std::vector<WidthNode>>& stereoWidth)
    : view(std::move(view)),
      stereoWidth(stereoWidth)
{
    this->view->addListener(this);
    stereoWidth.addListener(this);
    this->view->setNodes(toViewNodes(stereoWidth.get()));
}

GestureStereoWidthPresenter::~GestureStereoWidthPresenter()
{
    stereoWidth.removeListener(this);
    view->removeListener(this);
}

void GestureStereoWidthPresenter::stereoWidthEdited()
{
    const auto nodes = view->getNodes();
    if (nodes.size() < 2)
    {
        view->setNodes(toViewNodes(stereoWidth.get()));
        return;
    }
    // All nodes are written back, not just the edited one: a stored 270 that the view returns as 1
    // becomes 180.
    stereoWidth.set(toModelNodes(nodes));
}

void GestureStereoWidthPresenter::valueChanged(std::vector<WidthNode> nodes)
{
    // The comparison is made in the view's scale, so a change from 180 to 270 degrees, both shown
    // as 1, does not reset the view.
    auto shown = toViewNodes(nodes);
    if (view->getNodes() != shown)
        view->setNodes(shown);
}

// Divides first, then clamps: 90 becomes 0.5, and 270 gives 1.5, which is cut to 1.
std::vector<WidthNode> GestureStereoWidthPresenter::toViewNodes(const std::vector<WidthNode>& degrees)
{
    std::vector<WidthNode> result;
    result.reserve(degrees.size());
    for (const auto& node : degrees)
        result.push_back({node.time, clampUnit(node.width / degreesAtFullScale)});
    return result;
}

// Clamps first, then multiplies, so -0.5 becomes -90 and 1.5 becomes 180, not 270.
std::vector<WidthNode> GestureStereoWidthPresenter::toModelNodes(const std::vector<WidthNode>& viewNodes)
{
    std::vector<WidthNode> result;
    result.reserve(viewNodes.size());
    for (const auto& node : viewNodes)
        result.push_back({node.time, clampUnit(node.width) * degreesAtFullScale});
    return result;
}

} // namespace qv::orvela::core
