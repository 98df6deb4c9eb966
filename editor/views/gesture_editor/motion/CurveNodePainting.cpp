/*
 * Draws the line pieces and node circles of a curve, and marks the area around a playhead line for
 * repainting. No state is kept between calls: the caller supplies the pixels, or the plot and a
 * position along it.
 */
#include "editor/views/gesture_editor/motion/CurveNodePainting.h"

#include <cmath>

namespace qv::orvela
{
namespace
{
constexpr float traceThickness = 1.5f;
constexpr float nodeDiameter = 10.0f;
constexpr float nodeOutlineThickness = 1.5f;
// Half the width repainted around the 2 px playhead line, with room for its smoothed edges.
constexpr float playheadStripHalfWidth = 3.0f;

const juce::Colour traceColour{0xFFE4ECF4};
const juce::Colour draggedNodeColour{0xFF7EC8FF};
const juce::Colour nodeFillColour{0xFF080B10};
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

void repaintPlayheadStrip(juce::Component& view, juce::Rectangle<float> plot, float position)
{
    // A plot starting at 10 and 200 wide puts position 0.5 at x 110, so the strip runs from 107 to
    // 113.
    const float x = plot.getX() + plot.getWidth() * position;
    // A NaN or infinite x has no usable integer rectangle, so the whole view is repainted instead.
    if (!std::isfinite(x))
    {
        view.repaint();
        return;
    }
    // Covers one position only: moving the line needs a call for the old place as well as the new.
    // Rounding outwards keeps partly covered pixels inside.
    view.repaint(juce::Rectangle<float>(x - playheadStripHalfWidth, plot.getY() - 1.0f, 2.0f * playheadStripHalfWidth,
                                        plot.getHeight() + 2.0f)
                     .getSmallestIntegerContainer());
}
} // namespace qv::orvela
