/*
 * Draws a path as seen from the front and lets the mouse reshape it. Drawing and hit testing both
 * go from getPlotArea through pixelOf, while moveNode runs the same mapping backwards. Moves and
 * removals convert the nodes to trajectory nodes, let the path editor change those, and convert
 * the result back. dragIndex and editPending carry a drag across the mouse callbacks: a press sets
 * the index, a move sets the flag, and the release clears both and reports. A listener may delete
 * the view, so nothing touches members after notifyEditEnded returns false.
 */
#include "editor/views/gesture_editor/elevation/ElevationComponent.h"

#include "editor/views/trajectory_drawing/TrajectoryDrawing.h"
#include "logic/factory/Factory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::orvela
{
namespace
{
// Larger than half of nodeDiameter (4.5), so a press slightly beside a node still takes it.
constexpr float hitRadiusPixels = 8.5f;
constexpr float nodeDiameter = 9.0f;

const juce::Colour earLevelColour{0xFF27303E};
const juce::Colour pathColour{0xFFE4ECF4};

// A pixel offset from the plot's middle as -1..1; 0 when the plot has no extent on that axis.
float toNormalised(float offsetPixels, float halfExtentPixels)
{
    // Written as a negated test so that a NaN extent also ends here, not only zero or a negative
    // one.
    if (!(halfExtentPixels > 0.0f))
        return 0.0f;
    // A pointer beyond the plot pins to its edge: 150 px off the middle with a half extent of 100
    // gives 1.
    return std::clamp(offsetPixels / halfExtentPixels, -1.0f, 1.0f);
}

bool sameWidth(float a, float b)
{
    // The tolerance grows with the widths: near 200 it is about 0.00002 px, so only rounding noise
    // counts as equal. A NaN never compares equal.
    const float difference = std::abs(a - b);
    return difference <= std::numeric_limits<float>::min() ||
           difference <= std::numeric_limits<float>::epsilon() * std::max(std::abs(a), std::abs(b));
}
} // namespace

ElevationComponent::ElevationComponent()
{
    core::Factory factory;
    editor = factory.createTrajectoryEditor();
}

ElevationComponent::~ElevationComponent() = default;

void ElevationComponent::setNodes(const std::vector<ElevationNode>& newNodes)
{
    // getNodes returns a reference to this very list, so a caller can pass it back; the copy is
    // skipped then, but the drag still ends.
    if (&newNodes != &nodes)
        nodes = newNodes;
    // The index pointed into the old list, and with the flag cleared the coming mouseUp reports
    // nothing.
    dragIndex = -1;
    editPending = false;
    repaint();
}

void ElevationComponent::setRoomHeight(float metres)
{
    roomHeight = metres;
    repaint();
}

void ElevationComponent::setFrameWidth(float widthPixels)
{
    if (sameWidth(widthPixels, frameWidth))
        return;
    frameWidth = widthPixels;
    repaint();
}

void ElevationComponent::setEditable(bool shouldBeEditable)
{
    if (shouldBeEditable == editable)
        return;
    editable = shouldBeEditable;
    if (!editable)
    {
        dragIndex = -1;
        if (editPending)
        {
            // Cleared before the call, so a listener that calls back into the view cannot cause a
            // second report.
            editPending = false;
            // On false this object is gone, and even the repaint below would touch freed memory.
            if (!notifyEditEnded())
                return;
        }
    }
    repaint();
}

void ElevationComponent::addListener(Listener* listener)
{
    listeners.add(listener);
}

void ElevationComponent::removeListener(Listener* listener)
{
    listeners.remove(listener);
}

juce::Rectangle<float> ElevationComponent::getPlotArea() const
{
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    // A view lower than 11 px gets a plot of height 0, not a negative one.
    juce::Rectangle<float> plot(0.0f, 5.5f, w, std::max(h - 11.0f, 0.0f));
    // A view 400 px wide with a frame of 300 gives a plot from x 50 to 350.
    if (frameWidth > 0.0f && frameWidth < w)
        plot = plot.withX(w / 2.0f - frameWidth / 2.0f).withWidth(frameWidth);
    return plot;
}

juce::Point<float> ElevationComponent::pixelOf(const ElevationNode& node, juce::Rectangle<float> plot) const
{
    const float halfWidth = plot.getWidth() / 2.0f;
    const float halfHeight = plot.getHeight() / 2.0f;
    // Screen y grows downwards, so the height is subtracted: in a plot from 5.5 to 105.5, height 1
    // lands at 5.5, 0 at 55.5 and -1 at 105.5.
    return {plot.getX() + halfWidth + halfWidth * node.x, plot.getY() + halfHeight - halfHeight * node.y};
}

std::vector<juce::Point<float>> ElevationComponent::getNodePixelPositions() const
{
    const auto plot = getPlotArea();
    std::vector<juce::Point<float>> pixels;
    pixels.reserve(nodes.size());
    for (const auto& node : nodes)
        pixels.push_back(pixelOf(node, plot));
    return pixels;
}

std::optional<std::size_t> ElevationComponent::hitNode(juce::Point<float> point) const
{
    // The lowest index wins among overlapping nodes.
    const auto plot = getPlotArea();
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (pixelOf(nodes[i], plot).getDistanceFrom(point) <= hitRadiusPixels)
            return i;
    return std::nullopt;
}

void ElevationComponent::mouseDown(const juce::MouseEvent& e)
{
    if (!editable || nodes.empty())
        return;
    const auto hit = hitNode(e.position);
    if (!hit)
        return;
    if (e.mods.isShiftDown())
    {
        // A removal is complete at the press and is reported here; it sets no editPending, so the
        // release does not report it again.
        removeNode(*hit);
        if (!notifyEditEnded())
            return;
    }
    else
    {
        // editPending stays untouched, so a press and release without a drag between them reports
        // no edit.
        dragIndex = static_cast<int>(*hit);
    }
    repaint();
}

void ElevationComponent::mouseDrag(const juce::MouseEvent& e)
{
    // An index left over from a list that has since shrunk is ignored rather than followed.
    if (!editable || dragIndex < 0 || static_cast<std::size_t>(dragIndex) >= nodes.size())
        return;
    moveNode(static_cast<std::size_t>(dragIndex), e.position);
    editPending = true;
    repaint();
}

void ElevationComponent::mouseUp(const juce::MouseEvent&)
{
    if (!editable)
        return;
    dragIndex = -1;
    repaint();
    if (editPending)
    {
        // All state is settled before the listeners run, and the call comes last because the view
        // may not survive it; that is why its result can be ignored.
        editPending = false;
        notifyEditEnded();
    }
}

void ElevationComponent::removeNode(std::size_t index)
{
    auto path = toTrajectoryNodes(nodes);
    editor->removeNode(path, index);
    nodes = toElevationNodes(path);
}

void ElevationComponent::moveNode(std::size_t index, juce::Point<float> point)
{
    const auto plot = getPlotArea();
    const auto centre = plot.getCentre();
    const float x = toNormalised(point.x - centre.x, plot.getWidth() / 2.0f);
    // The operands are swapped compared with x to turn screen-down into height-up: with the centre
    // at 55.5 and a half height of 50, a pointer at 30.5 gives 0.5.
    const float y = toNormalised(centre.y - point.y, plot.getHeight() / 2.0f);

    // Sideways only: the depth stays; hand-placed handles travel with the node and automatic
    // ones around it are aimed again, as in the top view.
    auto path = toTrajectoryNodes(nodes);
    // The reference reads from the path about to be edited; its height and depth are copied into
    // the new point before the editor runs.
    const auto& position = path[index].position;
    editor->moveNode(path, index, {x, position.y, position.z});
    nodes = toElevationNodes(path);
    // The editor was given the old height, so the new one must be written after the conversion
    // back, which replaces the whole list.
    nodes[index].y = y;
}

bool ElevationComponent::notifyEditEnded()
{
    // A listener may tear the editor down (a finished edit can change what is selected), so the
    // calls stop as soon as this view is gone.
    const juce::Component::BailOutChecker alive(this);
    listeners.callChecked(alive, [this](Listener& l) { l.elevationEditEnded(*this); });
    return !alive.shouldBailOut();
}

juce::Path ElevationComponent::makePolyline(juce::Rectangle<float> plot) const
{
    juce::Path polyline;
    // A single node has no line; the empty path makes paint skip the stroke.
    if (nodes.size() < 2)
        return polyline;
    polyline.startNewSubPath(pixelOf(nodes.front(), plot));
    for (std::size_t i = 1; i < nodes.size(); ++i)
        polyline.lineTo(pixelOf(nodes[i], plot));
    return polyline;
}

void ElevationComponent::paint(juce::Graphics& g)
{
    const auto plot = getPlotArea();
    const float middle = plot.getCentreY();
    g.setColour(earLevelColour);
    g.drawLine(plot.getX(), middle, plot.getRight(), middle, 1.0f);
    if (roomHeight > 0.0f)
        drawFootprintDepthLabel(g, plot, roomHeight);
    drawListener(g, plot.getCentre());
    // The steps below read nodes.front(), which needs at least one node; the ear level line, the
    // label and the listener are drawn even without any.
    if (nodes.empty())
        return;

    const auto polyline = makePolyline(plot);
    if (!polyline.isEmpty())
    {
        g.setColour(pathColour);
        g.strokePath(polyline, juce::PathStrokeType(1.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
    paintNodes(g, plot);
    paintPlayhead(g, polyline, pixelOf(nodes.front(), plot));
}

void ElevationComponent::paintNodes(juce::Graphics& g, juce::Rectangle<float> plot) const
{
    // With no drag under way dragIndex is -1 and matches no node. The numbers passed on start at
    // 1.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        paintNode(g, pixelOf(nodes[i], plot), nodeDiameter, 1.5f, static_cast<int>(i) == dragIndex,
                  static_cast<int>(i) + 1);
}
} // namespace qv::orvela
