/*
 * Draws the parts of a flat view of the room seen from above: gesture paths, node numbers, the
 * listener and the metre labels. Positions go through one mapping from normalised room coordinates
 * to a pixel frame, while the listener and the text keep fixed pixel sizes whatever the frame's
 * size. The functions hold no state and set the colour and font they need on the graphics context,
 * so the order of calls decides only what covers what.
 */
#include "editor/views/trajectory_drawing/TrajectoryDrawing.h"

#include <algorithm>

namespace qv::orvela
{
namespace
{
constexpr float textHeight = 9.0f;
constexpr float earDiameter = 5.0f;
constexpr float earOffset = 8.0f;
constexpr float headHalfWidth = 8.0f;

// Every listener part is one path, filled first and then outlined with a 1 px line.
void drawListenerPart(juce::Graphics& g, const juce::Path& part)
{
    g.setColour(TrajectoryDrawingColours::listenerFill);
    g.fillPath(part);
    g.setColour(TrajectoryDrawingColours::listenerOutline);
    g.strokePath(part, juce::PathStrokeType(1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
} // namespace

// Maps -1..1 onto the frame, x from left to right and z from top to bottom; the height y is
// ignored. With a frame starting at x = 10 and 200 wide, x = 0.5 lands at 10 + 100 + 50 = 160.
// Values outside the range are not clamped and land outside the frame.
juce::Point<float> normalisedToFrame(juce::Rectangle<float> frame, const core::Vec3& point)
{
    const float halfWidth = frame.getWidth() / 2.0f;
    const float halfHeight = frame.getHeight() / 2.0f;
    return {frame.getX() + halfWidth + halfWidth * point.x, frame.getY() + halfHeight + halfHeight * point.z};
}

juce::Path makeTrajectoryDrawPath(const std::vector<core::TrajectoryNode>& nodes, juce::Rectangle<float> frame)
{
    juce::Path path;
    // A single node has no segment to draw, so the path stays empty. Otherwise n nodes give n - 1
    // curves, and the first node's handleIn and the last node's handleOut go unused.
    if (nodes.size() < 2)
        return path;
    path.startNewSubPath(normalisedToFrame(frame, nodes[0].position));
    for (std::size_t i = 1; i < nodes.size(); ++i)
        path.cubicTo(normalisedToFrame(frame, nodes[i - 1].handleOut), normalisedToFrame(frame, nodes[i].handleIn),
                     normalisedToFrame(frame, nodes[i].position));
    return path;
}

void drawNodeNumber(juce::Graphics& g, juce::Point<float> centre, float radius, int number)
{
    // Set before the text is measured below, since the width is taken from the current font.
    g.setFont(textHeight);
    const juce::Rectangle<float> box(centre.x - 12.0f, centre.y - radius - 2.0f - textHeight, 24.0f, textHeight);
    const juce::String text(number);
    // The text counts for at most the box's 24 px, so the backing is never wider than 28.
    const float backingWidth = std::min(g.getCurrentFont().getStringWidthFloat(text), box.getWidth()) + 4.0f;
    g.setColour(TrajectoryDrawingColours::nodeNumberBacking);
    // A plain rectangle: at this size rounded corners would not show, and a path view fills one
    // per node on every repaint of a drag.
    g.fillRect(box.withSizeKeepingCentre(backingWidth, textHeight + 2.0f));
    g.setColour(TrajectoryDrawingColours::nodeNumber);
    g.drawText(text, box, juce::Justification::centred, false);
}

void drawListenerEars(juce::Graphics& g, juce::Point<float> centre)
{
    juce::Path ears;
    const float radius = earDiameter / 2.0f;
    // The ears are centred on the head's side edges (both 8 px out), so a head drawn afterwards
    // leaves their outer halves showing.
    ears.addEllipse(centre.x - earOffset - radius, centre.y - radius, earDiameter, earDiameter);
    ears.addEllipse(centre.x + earOffset - radius, centre.y - radius, earDiameter, earDiameter);
    drawListenerPart(g, ears);
}

void drawListenerHead(juce::Graphics& g, juce::Point<float> centre, float halfHeight)
{
    juce::Path head;
    head.addEllipse(centre.x - headHalfWidth, centre.y - halfHeight, 2.0f * headHalfWidth, 2.0f * halfHeight);
    drawListenerPart(g, head);
}

void drawListener(juce::Graphics& g, juce::Point<float> centre)
{
    drawListenerEars(g, centre);
    drawListenerHead(g, centre, 11.0f);
}

void drawListenerFacingFront(juce::Graphics& g, juce::Point<float> centre)
{
    drawListenerEars(g, centre);
    juce::Path nose;
    // The tip is 12 px above the centre and the head reaches 8, which leaves 4 px of nose visible.
    nose.addTriangle(centre.x, centre.y - 12.0f, centre.x - 3.0f, centre.y - 7.0f, centre.x + 3.0f, centre.y - 7.0f);
    drawListenerPart(g, nose);
    // Drawn last, the head hides the nose's base: only its tip shows, pointing at the front wall.
    drawListenerHead(g, centre, 8.0f);
}

juce::String formatMetres(float metres)
{
    return juce::String(metres, 1) + " m";
}

void drawFootprintWidthLabel(juce::Graphics& g, juce::Rectangle<float> frame, float metres)
{
    g.setColour(TrajectoryDrawingColours::metreLabel);
    g.setFont(textHeight);
    const juce::Rectangle<float> box(frame.getX(), frame.getBottom() - 3.0f - textHeight, frame.getWidth(), textHeight);
    g.drawText(formatMetres(metres), box, juce::Justification::centred, false);
}

void drawFootprintDepthLabel(juce::Graphics& g, juce::Rectangle<float> frame, float metres)
{
    // Restores the unrotated transform on return, so later drawing is unaffected.
    juce::Graphics::ScopedSaveState saved(g);
    const juce::Point<float> pivot(frame.getX() + 3.0f + textHeight / 2.0f, frame.getCentreY());
    g.addTransform(juce::AffineTransform::rotation(-juce::MathConstants<float>::halfPi, pivot.x, pivot.y));
    g.setColour(TrajectoryDrawingColours::metreLabel);
    g.setFont(textHeight);
    // Laid out unrotated, as wide as the frame is high; the quarter turn about its centre stands
    // it along the left edge, reading upwards.
    const juce::Rectangle<float> box(pivot.x - frame.getHeight() / 2.0f, pivot.y - textHeight / 2.0f, frame.getHeight(),
                                     textHeight);
    g.drawText(formatMetres(metres), box, juce::Justification::centred, false);
}
} // namespace qv::orvela
