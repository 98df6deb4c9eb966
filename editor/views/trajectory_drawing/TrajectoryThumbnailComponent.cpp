/*
 * Draws a small preview of a path: a new node list triggers a repaint, and paint fits the path
 * into a centred square.
 */
#include "editor/views/trajectory_drawing/TrajectoryThumbnailComponent.h"

#include "editor/views/trajectory_drawing/TrajectoryDrawing.h"

#include <algorithm>

namespace qv::orvela
{
namespace
{
constexpr float cornerSize = 4.0f;
constexpr float edgeGap = 2.0f;
constexpr float pathThickness = 1.5f;
} // namespace

void TrajectoryThumbnailComponent::setNodes(const std::vector<core::TrajectoryNode>& newNodes)
{
    // The address test first spares comparing a list with itself.
    if (&newNodes == &nodes || newNodes == nodes)
        return;
    nodes = newNodes;
    repaint();
}

void TrajectoryThumbnailComponent::paint(juce::Graphics& g)
{
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    // The half-pixel inset keeps the 1 px border, which reaches 0.5 px to either side, inside the
    // component.
    const juce::Rectangle<float> outline(0.5f, 0.5f, std::max(width - 1.0f, 0.0f), std::max(height - 1.0f, 0.0f));
    g.setColour(TrajectoryDrawingColours::thumbnailBackground);
    g.fillRoundedRectangle(outline, cornerSize);
    g.setColour(TrajectoryDrawingColours::thumbnailBorder);
    g.drawRoundedRectangle(outline, cornerSize, 1.0f);
    if (nodes.size() < 2)
        return;

    // At 100 by 60 px, a is 96, b is 56 and side 56, so the square starts at (22, 2).
    const float a = std::max(width - 2.0f * edgeGap, 0.0f);
    const float b = std::max(height - 2.0f * edgeGap, 0.0f);
    const float side = std::min(a, b);
    const juce::Rectangle<float> square(edgeGap + (a - side) / 2.0f, edgeGap + (b - side) / 2.0f, side, side);
    g.setColour(TrajectoryDrawingColours::thumbnailPath);
    g.strokePath(makeTrajectoryDrawPath(nodes, square),
                 juce::PathStrokeType(pathThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
} // namespace qv::orvela
