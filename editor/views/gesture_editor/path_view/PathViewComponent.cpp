#include "editor/views/gesture_editor/path_view/PathViewComponent.h"

#include "editor/views/trajectory_drawing/TrajectoryDrawing.h"

#include <algorithm>

namespace qv::orvela
{
namespace
{
// The drawn path's length and points are measured at this flattening tolerance (pixels).
constexpr float pathTolerance = 0.6f;
constexpr float playheadHaloDiameter = 18.0f;
constexpr float playheadDotDiameter = 9.0f;
constexpr juce::uint8 playheadHaloAlpha = 46;

const juce::Colour outlineColour{0xFFE4ECF4};
const juce::Colour accentColour{0xFF7EC8FF};
const juce::Colour nodeFillColour{0xFF080B10};
} // namespace

// The playhead presenters push on every tick whether or not anything moved: only a change that
// shows is painted, so a paused or idle preview costs no repaint of the path and its waveform.
void PathViewComponent::setPlayheadVisible(bool visible)
{
    if (visible == playheadVisible)
        return;
    playheadVisible = visible;
    repaint();
}

void PathViewComponent::setPlayheadPosition(float position)
{
    // A NaN position lands at the start rather than poisoning the path measurement.
    const float clamped = position > 0.0f ? std::min(position, 1.0f) : 0.0f;
    if (clamped == playheadPosition)
        return;
    playheadPosition = clamped;
    if (playheadVisible)
        repaint();
}

void PathViewComponent::setPlayheadColour(juce::Colour colour)
{
    if (colour == playheadColour)
        return;
    playheadColour = colour;
    if (playheadVisible)
        repaint();
}

void PathViewComponent::paintPlayhead(juce::Graphics& g, const juce::Path& path, juce::Point<float> onlyNode) const
{
    if (!playheadVisible)
        return;
    juce::Point<float> point = onlyNode;
    if (!path.isEmpty())
    {
        const float length = path.getLength({}, pathTolerance);
        point = path.getPointAlongPath(playheadPosition * length, {}, pathTolerance);
    }
    g.setColour(playheadColour.withAlpha(playheadHaloAlpha));
    fillCircle(g, point, playheadHaloDiameter);
    g.setColour(playheadColour);
    fillCircle(g, point, playheadDotDiameter);
}

void PathViewComponent::paintNode(juce::Graphics& g, juce::Point<float> centre, float diameter, float outlineWidth,
                                  bool highlighted, int number)
{
    const auto circle = juce::Rectangle<float>(diameter, diameter).withCentre(centre);
    if (highlighted)
    {
        g.setColour(accentColour);
        g.fillEllipse(circle);
    }
    else
    {
        g.setColour(nodeFillColour);
        g.fillEllipse(circle);
        g.setColour(outlineColour);
        g.drawEllipse(circle, outlineWidth);
    }
    drawNodeNumber(g, centre, diameter / 2.0f, number);
}

void PathViewComponent::fillCircle(juce::Graphics& g, juce::Point<float> centre, float diameter)
{
    g.fillEllipse(juce::Rectangle<float>(diameter, diameter).withCentre(centre));
}
} // namespace qv::orvela
