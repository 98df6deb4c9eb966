/*
 * Draws an editable curve of nodes over a waveform, numbered lines and a playhead, and turns mouse
 * input into edits of that curve. Nodes are held as fractions, and pixelOf and nodeAt convert to
 * and from pixels of the current plot, so a resize needs only a repaint. A plain press takes or
 * inserts a node and keeps its index in dragIndex, which mouseDrag follows and endDrag clears; -1
 * means no drag. beginEdit has to run before such a press changes anything, as the release uses it
 * to decide whether onNodesEdited is called.
 */
#include "editor/views/gesture_editor/motion/MotionComponent.h"

#include "editor/views/gesture_editor/motion/CurveNodePainting.h"
#include "uicore/theme/EmbeddedTypeface.h"

#include <algorithm>
#include <cmath>

namespace qv::orvela
{
namespace
{
constexpr float margin = 6.0f;
// Reference lines start this far right of the plot's left edge, leaving room for their numbers.
constexpr float referenceLineIndent = 18.0f;
constexpr float referenceFontHeight = 9.0f;
constexpr float referenceNumberWidth = 14.0f;

const juce::Colour waveformColour = juce::Colour(0xFF3FB0D8).withAlpha(static_cast<juce::uint8>(76));
const juce::Colour playheadColour = juce::Colour(0xFF7EC8FF).withAlpha(static_cast<juce::uint8>(128));
const juce::Colour referenceLineColour{0xFF27303E};
const juce::Colour referenceNumberColour{0xFF75818F};

// A pixel offset as a fraction of an extent; 0 when the extent is empty.
float fractionOf(float offset, float extent)
{
    return extent > 0.0f ? offset / extent : 0.0f;
}
} // namespace

MotionComponent::MotionComponent() = default;

juce::Rectangle<float> MotionComponent::getPlotArea() const
{
    const float w = std::max(static_cast<float>(getWidth()) - 2.0f * margin, 0.0f);
    const float h = std::max(static_cast<float>(getHeight()) - 2.0f * margin, 0.0f);
    return {margin, margin, w, h};
}

juce::Point<float> MotionComponent::pixelOf(juce::Point<float> node) const
{
    const auto plot = getPlotArea();
    // Pixel y grows downwards, so values are measured up from the bottom: in a 212 by 112 view,
    // node (0.25, 0.8) lands at x = 6 + 50 = 56 and y = 106 - 80 = 26.
    return {plot.getX() + plot.getWidth() * node.x, plot.getBottom() - plot.getHeight() * node.y};
}

juce::Point<float> MotionComponent::nodeAt(juce::Point<float> pixel) const
{
    const auto plot = getPlotArea();
    // The inverse of pixelOf, clamped so that a pointer dragged outside the plot still gives a
    // node on its edge.
    return {CurveNodeList::clampTime(fractionOf(pixel.x - plot.getX(), plot.getWidth())),
            nodes.clampValue(fractionOf(plot.getBottom() - pixel.y, plot.getHeight()))};
}

int MotionComponent::hitTest(juce::Point<float> point) const
{
    // From the last node down: of two nodes close together, the later one is taken.
    for (auto i = static_cast<int>(nodes.size()) - 1; i >= 0; --i)
        if (CurveNodeList::hits(pixelOf(nodes[static_cast<std::size_t>(i)]), point))
            return i;
    return -1;
}

void MotionComponent::setNodes(const std::vector<juce::Point<float>>& points)
{
    nodes.assign(points);
    // The old index could name another node or lie past the end of the new list.
    dragIndex = -1;
    repaint();
}

void MotionComponent::setEditable(bool shouldBeEditable)
{
    if (shouldBeEditable == editable)
        return;
    // Set before endDrag, so a callback run from there already sees editing switched off.
    editable = shouldBeEditable;
    if (!editable && dragIndex >= 0)
        endDrag();
}

void MotionComponent::setWaveform(const std::vector<std::vector<float>>& channels)
{
    painter.setChannels(channels);
    repaint();
}

void MotionComponent::setReferenceLines(const std::vector<float>& positions)
{
    referenceLines.clear();
    referenceLines.reserve(positions.size());
    // Clamping keeps one entry per input in the given order, so the numbers drawn still match the
    // caller's nodes.
    for (const float position : positions)
        referenceLines.push_back(CurveNodeList::clampTime(position));
    repaint();
}

// The presenter pushes on every tick: only a change that shows is painted, and only the strips
// where the line was and where it now is.
void MotionComponent::setPlayheadVisible(bool visible)
{
    if (visible == painter.isPlayheadVisible())
        return;
    painter.setPlayheadVisible(visible);
    repaintPlayheadStrip(*this, getPlotArea(), painter.getPlayheadPosition());
}

void MotionComponent::setPlayheadPosition(float position)
{
    const float old = painter.getPlayheadPosition();
    // NaN never equals itself; without the second test, a NaN pushed on every tick would repaint
    // the whole view each time while the line shows.
    if (position == old || (std::isnan(position) && std::isnan(old)))
        return;
    painter.setPlayheadPosition(position);
    if (!painter.isPlayheadVisible())
        return;
    const auto plot = getPlotArea();
    repaintPlayheadStrip(*this, plot, old);
    repaintPlayheadStrip(*this, plot, position);
}

void MotionComponent::mouseDown(const juce::MouseEvent& e)
{
    if (!editable)
        return;
    if (dragIndex >= 0) // a second press before the release: the first drag ends here
        endDrag();
    // Tested only after endDrag, whose callback may have replaced the nodes.
    const int hit = hitTest(e.position);
    if (e.mods.isShiftDown())
    {
        // Shift only ever removes an inner node: it neither adds a node nor starts a drag.
        if (hit < 0 || !nodes.removeInner(static_cast<std::size_t>(hit)))
            return;
        repaint();
        // A removal has changed the list by itself, so it is reported at once, without beginEdit
        // or a comparison.
        if (onNodesEdited)
            onNodesEdited(nodes.getNodes());
        return;
    }
    // Begun before the insert, so a click that adds a node and never moves still counts as a
    // change.
    nodes.beginEdit();
    if (hit >= 0)
        dragIndex = hit;
    else if (const auto added = nodes.insert(nodeAt(e.position)))
        dragIndex = static_cast<int>(*added);
    else
        return; // the curve is full
    repaint();
}

void MotionComponent::mouseDrag(const juce::MouseEvent& e)
{
    if (!editable || dragIndex < 0)
        return;
    nodes.move(static_cast<std::size_t>(dragIndex), nodeAt(e.position));
    repaint();
}

void MotionComponent::mouseUp(const juce::MouseEvent&)
{
    if (!editable || dragIndex < 0)
        return;
    endDrag();
}

void MotionComponent::endDrag()
{
    // Cleared before the report, so the callback finds no drag under way and may call setNodes.
    dragIndex = -1;
    repaint();
    reportIfChanged();
}

void MotionComponent::reportIfChanged()
{
    // A press on a node released where it was changes nothing, so nothing is written.
    if (nodes.changedSinceEditBegan() && onNodesEdited)
        onNodesEdited(nodes.getNodes());
}

void MotionComponent::resized()
{
    repaint();
}

void MotionComponent::paint(juce::Graphics& g)
{
    const auto plot = getPlotArea();
    // Back to front: the curve comes last, so its nodes stay visible over the waveform, playhead
    // and reference lines.
    painter.drawChannels(g, plot, waveformColour);
    painter.drawPlayhead(g, plot, playheadColour);
    paintReferenceLines(g, plot);
    paintCurve(g);
}

void MotionComponent::paintReferenceLines(juce::Graphics& g, juce::Rectangle<float> plot) const
{
    const float lineStart = plot.getX() + referenceLineIndent;
    g.setFont(uicore::getEmbeddedTypeface().withHeight(referenceFontHeight));
    for (std::size_t i = 0; i < referenceLines.size(); ++i)
    {
        const float y = plot.getBottom() - plot.getHeight() * referenceLines[i];
        // A plot 18 px wide or less has no room for the line, only for its number.
        if (lineStart < plot.getRight())
        {
            g.setColour(referenceLineColour);
            // Rounding puts the 1 px line on a whole pixel row rather than smearing it over two: y
            // = 137.6 is drawn at 138.
            g.fillRect(juce::Rectangle<float>(lineStart, std::round(y), plot.getRight() - lineStart, 1.0f));
        }
        g.setColour(referenceNumberColour);
        g.drawText(juce::String(static_cast<int>(i) + 1),
                   juce::Rectangle<float>(plot.getX(), y - referenceFontHeight / 2.0f, referenceNumberWidth,
                                          referenceFontHeight),
                   juce::Justification::centredRight, false);
    }
}

void MotionComponent::paintCurve(juce::Graphics& g) const
{
    std::vector<juce::Point<float>> pixels;
    pixels.reserve(nodes.size());
    for (const auto& node : nodes.getNodes())
        pixels.push_back(pixelOf(node));
    // All segments go before the circles, so the node fills cover the line ends.
    for (std::size_t i = 1; i < pixels.size(); ++i)
        paintCurveSegment(g, pixels[i - 1], pixels[i]);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        paintCurveNode(g, pixels[i], static_cast<int>(i) == dragIndex);
}
} // namespace qv::orvela
