#include "editor/views/gesture_editor/stereo_width/StereoWidthComponent.h"

#include "core/units/NumberText.h"
#include "editor/views/gesture_editor/motion/CurveNodePainting.h"
#include "uicore/theme/EmbeddedTypeface.h"

#include <algorithm>
#include <cmath>

namespace qv::orvela
{
namespace
{
constexpr float margin = 6.0f;
constexpr float axisHeight = 14.0f;
constexpr float labelFontHeight = 12.0f;
constexpr float channelLabelWidth = 12.0f;
constexpr float playheadThickness = 2.0f;
// Half the width repainted around the playhead line, with room for its smoothed edges.

const juce::Colour waveformColour = juce::Colour(0xFF3FB0D8).withAlpha(static_cast<juce::uint8>(76));
const juce::Colour playheadColour = juce::Colour(0xFF7EC8FF).withAlpha(static_cast<juce::uint8>(128));
const juce::Colour centreLineColour{0xFF27303E};
const juce::Colour labelColour{0xFF75818F};

// A pixel offset as a fraction of an extent; 0 when the extent is empty.
float fractionOf(float offset, float extent)
{
    return extent > 0.0f ? offset / extent : 0.0f;
}
} // namespace

StereoWidthComponent::StereoWidthComponent() = default;

juce::Rectangle<float> StereoWidthComponent::getPlotArea() const
{
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    return {margin, margin, std::max(w - 2.0f * margin, 0.0f),
            std::max(h - std::min(h, axisHeight) - 2.0f * margin, 0.0f)};
}

float StereoWidthComponent::centreY() const
{
    return getPlotArea().getCentreY();
}

juce::Point<float> StereoWidthComponent::pixelOf(juce::Point<float> node, Trace trace) const
{
    const auto plot = getPlotArea();
    const float offset = plot.getHeight() / 2.0f * node.y;
    return {plot.getX() + plot.getWidth() * node.x, plot.getCentreY() + (trace == Trace::upper ? -offset : offset)};
}

juce::Point<float> StereoWidthComponent::nodeAt(juce::Point<float> pixel, Trace trace) const
{
    const auto plot = getPlotArea();
    const float below = pixel.y - plot.getCentreY();
    const float width = fractionOf(trace == Trace::upper ? -below : below, plot.getHeight() / 2.0f);
    return {CurveNodeList::clampTime(fractionOf(pixel.x - plot.getX(), plot.getWidth())), nodes.clampValue(width)};
}

StereoWidthComponent::Hit StereoWidthComponent::hitTest(juce::Point<float> point) const
{
    // From the last node down, the upper pixel of each before its mirror: on a flat curve both
    // coincide and a press takes the upper trace.
    for (auto i = static_cast<int>(nodes.size()) - 1; i >= 0; --i)
        for (const auto trace : {Trace::upper, Trace::mirror})
            if (CurveNodeList::hits(pixelOf(nodes[static_cast<std::size_t>(i)], trace), point))
                return {i, trace};
    return {};
}

void StereoWidthComponent::setNodes(const std::vector<juce::Point<float>>& points)
{
    nodes.assign(points);
    dragIndex = -1;
    repaint();
}

void StereoWidthComponent::setEditable(bool shouldBeEditable)
{
    if (shouldBeEditable == editable)
        return;
    editable = shouldBeEditable;
    if (!editable && dragIndex >= 0)
        endDrag();
}

void StereoWidthComponent::setDuration(float seconds)
{
    duration = seconds > 0.0f ? seconds : 0.0f;
    repaint();
}

void StereoWidthComponent::setWaveform(const std::vector<std::vector<float>>& channels)
{
    painter.setChannels(channels);
    repaint();
}

// The presenter pushes on every tick: only a change that shows is painted, and only the strips
// where the line was and where it now is.
void StereoWidthComponent::setPlayheadVisible(bool visible)
{
    if (visible == playheadVisible)
        return;
    playheadVisible = visible;
    repaintPlayheadStrip(*this, getPlotArea(), playheadPosition);
}

void StereoWidthComponent::setPlayheadPosition(float position)
{
    const float clamped = CurveNodeList::clampTime(position);
    if (clamped == playheadPosition)
        return;
    const float old = playheadPosition;
    playheadPosition = clamped;
    if (!playheadVisible)
        return;
    const auto plot = getPlotArea();
    repaintPlayheadStrip(*this, plot, old);
    repaintPlayheadStrip(*this, plot, clamped);
}

void StereoWidthComponent::mouseDown(const juce::MouseEvent& e)
{
    if (!editable)
        return;
    if (dragIndex >= 0) // a second press before the release: the first drag ends here
        endDrag();
    const Hit hit = hitTest(e.position);
    if (e.mods.isShiftDown())
    {
        if (hit.index >= 0)
            removeOrFlatten(static_cast<std::size_t>(hit.index));
        return;
    }
    nodes.beginEdit();
    if (hit.index >= 0)
    {
        dragIndex = hit.index;
        dragTrace = hit.trace;
    }
    else
    {
        const Trace trace = e.position.y > centreY() ? Trace::mirror : Trace::upper;
        const auto added = nodes.insert(nodeAt(e.position, trace));
        if (!added)
            return; // the curve is full
        dragTrace = trace;
        dragIndex = static_cast<int>(*added);
    }
    repaint();
}

void StereoWidthComponent::removeOrFlatten(std::size_t index)
{
    // Shift-click never starts a drag: an inner node goes, an end node returns to the centre.
    nodes.beginEdit();
    if (!nodes.removeInner(index))
        nodes.setValue(index, 0.0f);
    repaint();
    reportIfChanged();
}

void StereoWidthComponent::mouseDrag(const juce::MouseEvent& e)
{
    if (!editable || dragIndex < 0)
        return;
    nodes.move(static_cast<std::size_t>(dragIndex), nodeAt(e.position, dragTrace));
    repaint();
}

void StereoWidthComponent::mouseUp(const juce::MouseEvent&)
{
    if (!editable || dragIndex < 0)
        return;
    endDrag();
}

void StereoWidthComponent::endDrag()
{
    dragIndex = -1;
    repaint();
    reportIfChanged();
}

void StereoWidthComponent::reportIfChanged()
{
    // Nothing is written for a press that changed nothing: widths make a round trip through
    // degrees in the model, which could otherwise turn an untouched curve into a new render.
    if (nodes.changedSinceEditBegan() && onNodesEdited)
        onNodesEdited(nodes.getNodes());
}

void StereoWidthComponent::resized()
{
    repaint();
}

void StereoWidthComponent::paint(juce::Graphics& g)
{
    const auto plot = getPlotArea();
    painter.drawChannels(g, plot, waveformColour);
    if (plot.getWidth() > 0.0f)
    {
        g.setColour(centreLineColour);
        g.fillRect(juce::Rectangle<float>(plot.getX(), std::round(plot.getCentreY()), plot.getWidth(), 1.0f));
    }
    paintLabels(g, plot);
    if (playheadVisible)
    {
        const float x = plot.getX() + plot.getWidth() * playheadPosition;
        g.setColour(playheadColour);
        g.drawLine(x, plot.getY(), x, plot.getBottom(), playheadThickness);
    }
    paintTraces(g);
}

void StereoWidthComponent::paintLabels(juce::Graphics& g, juce::Rectangle<float> plot) const
{
    g.setColour(labelColour);
    g.setFont(uicore::getEmbeddedTypeface().withHeight(labelFontHeight));
    const auto left = juce::Justification::centredLeft;
    g.drawText("L", juce::Rectangle<float>(plot.getX(), plot.getY(), channelLabelWidth, axisHeight), left, false);
    g.drawText("R", juce::Rectangle<float>(plot.getX(), plot.getBottom() - axisHeight, channelLabelWidth, axisHeight),
               left, false);
    const juce::Rectangle<float> axis(plot.getX(), plot.getBottom(), plot.getWidth(), axisHeight);
    g.drawText("0s", axis, left, false);
    g.drawText(juce::String(core::formatFixed(duration, 1) + "s"), axis, juce::Justification::centredRight, false);
}

void StereoWidthComponent::paintTraces(juce::Graphics& g) const
{
    std::vector<juce::Point<float>> upper;
    std::vector<juce::Point<float>> mirror;
    upper.reserve(nodes.size());
    mirror.reserve(nodes.size());
    for (const auto& node : nodes.getNodes())
    {
        upper.push_back(pixelOf(node, Trace::upper));
        mirror.push_back(pixelOf(node, Trace::mirror));
    }
    // Pair by pair, the upper segment and then its mirror, as the two traces are one curve.
    for (std::size_t i = 1; i < upper.size(); ++i)
    {
        paintCurveSegment(g, upper[i - 1], upper[i]);
        paintCurveSegment(g, mirror[i - 1], mirror[i]);
    }
    for (std::size_t i = 0; i < upper.size(); ++i)
    {
        const bool dragged = static_cast<int>(i) == dragIndex;
        paintCurveNode(g, upper[i], dragged);
        paintCurveNode(g, mirror[i], dragged);
    }
}
} // namespace qv::orvela
