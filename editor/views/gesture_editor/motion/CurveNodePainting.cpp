#include "editor/views/gesture_editor/motion/CurveNodePainting.h"

namespace qv::orvela
{
namespace
{
constexpr float traceThickness = 1.5f;
constexpr float nodeDiameter = 10.0f;
constexpr float nodeOutlineThickness = 1.5f;

const juce::Colour traceColour { 0xFFE4ECF4 };
const juce::Colour draggedNodeColour { 0xFF7EC8FF };
const juce::Colour nodeFillColour { 0xFF080B10 };
} // namespace

void paintCurveSegment(juce::Graphics& g, juce::Point<float> from, juce::Point<float> to)
{
    g.setColour(traceColour);
    g.drawLine(juce::Line<float>(from, to), traceThickness);
}

void paintCurveNode(juce::Graphics& g, juce::Point<float> pixel, bool dragged)
{
    const auto circle = juce::Rectangle<float>(nodeDiameter, nodeDiameter).withCentre(pixel);
    if (dragged)
    {
        g.setColour(draggedNodeColour);
        g.fillEllipse(circle);
        return;
    }
    g.setColour(nodeFillColour);
    g.fillEllipse(circle);
    g.setColour(traceColour);
    g.drawEllipse(circle, nodeOutlineThickness);
}
} // namespace qv::orvela
