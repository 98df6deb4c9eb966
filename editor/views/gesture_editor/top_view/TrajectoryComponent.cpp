/*
 * Draws an editable path from above and turns mouse input into edits of its node list. Whatever
 * the session returns, from a mouse event, a replaced list, a clear or a change of the enabled
 * state, goes through apply, the one place where results become listener calls and repaints. Input
 * pixels pass through toPlot on their way to the session, and positions come back to the screen
 * through pixelOf. Both shift by footprintTop, and resized shortens the viewport by the same
 * amount, so the three must change together.
 */
#include "editor/views/gesture_editor/top_view/TrajectoryComponent.h"

#include "core/units/ValueLimits.h"
#include "editor/shell/EditorTheme.h"
#include "editor/views/trajectory_drawing/TrajectoryDrawing.h"

#include <algorithm>

namespace qv::orvela
{
namespace
{
constexpr float marginPixels = 6.0f;
constexpr int buttonTop = 6;
constexpr int buttonWidth = 22;
constexpr int buttonHeight = 18;
// The footprint is laid out in the part of the view below the buttons' row. Laid out over the
// whole view it could reach up under the Clear button, where a press meant for a node near the
// room's corner would wipe the whole path.
constexpr int footprintTop = buttonTop + buttonHeight;

const juce::Colour outlineColour{0xFF28313F};
const juce::Colour pathColour{0xFFE4ECF4};
const juce::Colour accentColour{0xFF7EC8FF};
// The cast selects the 0..255 form of withAlpha rather than the 0..1 float form; 204 of 255 is 80
// percent opacity.
const juce::Colour waveformColour = juce::Colour(0xFF3FB0D8).withAlpha(static_cast<juce::uint8>(204));
} // namespace

TrajectoryComponent::TrajectoryComponent(core::IFactory& factory)
    : viewport(factory.createFootprintViewport(&roomWidth, &roomDepth, marginPixels)),
      session(factory.createTrajectoryEditSession(viewport.get()))
{
    clearButton.setTooltip("Remove every node and start the path again.");
    clearButton.onClick = [this] { clearNodes(); };
    waveformToggle.setClickingTogglesState(true);
    waveformToggle.setToggleState(true, juce::dontSendNotification);
    waveformToggle.setTooltip("Show or hide the waveform drawn along the path.");
    // A repaint is enough, because paintPath reads the toggle's state itself and no separate flag
    // has to follow it.
    waveformToggle.onClick = [this] { repaint(); };
    addAndMakeVisible(clearButton);
    addAndMakeVisible(waveformToggle);
}

TrajectoryComponent::~TrajectoryComponent() = default;

void TrajectoryComponent::setNodes(const std::vector<core::TrajectoryNode>& newNodes)
{
    // getNodes returns a reference to this very list, so a caller may pass it back; the copy is
    // skipped then, but the session is still told.
    if (&newNodes != &nodes)
        nodes = newNodes;
    apply(session->nodesReplaced(nodes));
}

void TrajectoryComponent::clearNodes()
{
    apply(session->clearNodes(nodes));
}

void TrajectoryComponent::setEditable(bool editable)
{
    clearButton.setEnabled(editable);
    apply(session->setEnabled(editable));
}

void TrajectoryComponent::setWaveform(const std::vector<float>& levels)
{
    // The painter summarises the levels once here, so no repaint walks every sample again.
    std::vector<std::vector<float>> channels;
    // Empty levels give the painter no channels at all instead of one channel without samples.
    if (!levels.empty())
        channels.push_back(levels);
    painter.setChannels(std::move(channels));
    repaint();
}

void TrajectoryComponent::setFootprint(float widthMetres, float depthMetres)
{
    // The viewport holds pointers to these two fields, so assigning them is all it needs;
    // onFrameChanged runs last and therefore sees the new footprint.
    roomWidth = widthMetres;
    roomDepth = depthMetres;
    repaint();
    if (onFrameChanged)
        onFrameChanged();
}

// The dots show only with the playhead: a change while either is hidden paints nothing, and so
// does a tick that changes nothing.
void TrajectoryComponent::setStereoPlayheadVisible(bool visible)
{
    if (visible == stereoDotsVisible)
        return;
    stereoDotsVisible = visible;
    if (isPlayheadVisible())
        repaint();
}

void TrajectoryComponent::setStereoPlayheadPositions(juce::Point<float> left, juce::Point<float> right)
{
    if (left == leftDot && right == rightDot)
        return;
    // Stored even while the dots are hidden, so they appear at their latest place once shown.
    leftDot = left;
    rightDot = right;
    if (stereoDotsVisible && isPlayheadVisible())
        repaint();
}

void TrajectoryComponent::addListener(Listener* listener)
{
    listeners.add(listener);
}

void TrajectoryComponent::removeListener(Listener* listener)
{
    listeners.remove(listener);
}

std::vector<juce::Point<float>> TrajectoryComponent::getNodePixelPositions() const
{
    std::vector<juce::Point<float>> pixels;
    pixels.reserve(nodes.size());
    for (const auto& node : nodes)
        pixels.push_back(pixelOf(node.position));
    return pixels;
}

float TrajectoryComponent::getFrameWidth() const
{
    // The shift below the buttons is vertical only, so the width needs no conversion.
    return viewport->getFootprintRect().w;
}

juce::Rectangle<float> TrajectoryComponent::getFootprintBounds() const
{
    const auto rect = viewport->getFootprintRect();
    // footprintTop is 6 + 18 = 24, so a rectangle starting at y 6 in the viewport is drawn from y
    // 30 in the view.
    return {rect.x, rect.y + static_cast<float>(footprintTop), rect.w, rect.h};
}

bool TrajectoryComponent::isDragging() const
{
    return session->isDragging();
}

bool TrajectoryComponent::isFull() const
{
    // Compares with >= because setNodes copies a list of whatever length it is given.
    return nodes.size() >= core::kMaxPathNodes;
}

void TrajectoryComponent::mouseDown(const juce::MouseEvent& e)
{
    // The session changes nodes in place during this call, so the list is already up to date when
    // apply tells the listeners.
    apply(session->mouseDown(nodes, toPlot(e.position), e.mods.isShiftDown()));
}

void TrajectoryComponent::mouseDrag(const juce::MouseEvent& e)
{
    apply(session->mouseDrag(nodes, toPlot(e.position)));
}

void TrajectoryComponent::mouseUp(const juce::MouseEvent&)
{
    apply(session->mouseUp());
}

void TrajectoryComponent::resized()
{
    const int w = getWidth();
    // With a view 300 px wide, Clear spans x 272 to 294 and the toggle 246 to 268, leaving 6 px at
    // the edge and 4 px between them.
    clearButton.setBounds(w - 28, buttonTop, buttonWidth, buttonHeight);
    waveformToggle.setBounds(w - 54, buttonTop, buttonWidth, buttonHeight);
    // A view lower than the buttons' row would give a negative height, so it stops at 0.
    viewport->setViewSize(static_cast<float>(w), static_cast<float>(std::max(0, getHeight() - footprintTop)));
    repaint();
}

// Carries out a session result in a fixed order: listeners hear of the change before they hear
// that the edit is finished, and the repaint comes last. The result is taken by value, so its
// flags can still be read after a listener has deleted this view.
void TrajectoryComponent::apply(core::TrajectoryEditResult result)
{
    // A listener may tear the editor down (a finished edit can change what is selected), so the
    // calls stop as soon as this view is gone.
    const juce::Component::BailOutChecker alive(this);
    if (result.nodesChanged)
        listeners.callChecked(alive, [this](Listener& l) { l.trajectoryNodesChanged(*this); });
    if (result.editFinished && !alive.shouldBailOut())
        listeners.callChecked(alive, [this](Listener& l) { l.trajectoryEditEnded(*this); });
    if (result.repaint && !alive.shouldBailOut())
        repaint();
}

// The viewport maps the area below the buttons' row; these two move between its pixels and the view's.
juce::Point<float> TrajectoryComponent::pixelOf(const core::Vec3& normalised) const
{
    const auto point = viewport->toView(normalised);
    return {point.x, point.y + static_cast<float>(footprintTop)};
}

core::ViewPoint TrajectoryComponent::toPlot(juce::Point<float> viewPixel) const
{
    // The inverse shift of pixelOf: a press at y 100 in the view reaches the session as y 76, and
    // one in the buttons' row as a negative y.
    return {viewPixel.x, viewPixel.y - static_cast<float>(footprintTop)};
}

// Paints from back to front: the room, the path, the handles, the nodes, then the playhead and the
// channel dots on top.
void TrajectoryComponent::paint(juce::Graphics& g)
{
    drawInsetPanel(g, getLocalBounds());
    const auto footprint = getFootprintBounds();
    paintRoom(g, footprint);
    // The footprint is already in view pixels, so a path built from it needs no further shift to
    // meet the nodes placed by pixelOf.
    const auto path = makeTrajectoryDrawPath(nodes, footprint);
    if (!path.isEmpty())
        paintPath(g, path, footprint);
    paintHandles(g);
    paintNodes(g);
    // The playhead call below reads the first node, so an empty list has to stop here, with the
    // room already drawn.
    if (nodes.empty())
        return;
    paintPlayhead(g, path, pixelOf(nodes.front().position));
    paintStereoDots(g);
}

void TrajectoryComponent::paintRoom(juce::Graphics& g, juce::Rectangle<float> footprint) const
{
    juce::Path outline;
    outline.addRectangle(footprint);
    const float dashes[] = {3.0f, 3.0f};
    juce::Path dashed;
    // The dashes, 3 px on and 3 px off, come back as closed shapes, which is why they are filled
    // and not stroked.
    juce::PathStrokeType(1.0f).createDashedStroke(dashed, outline, dashes, 2);
    g.setColour(outlineColour);
    g.fillPath(dashed);

    // A size of zero or less in either direction drops both labels; the outline and the listener
    // are still drawn.
    if (roomWidth > 0.0f && roomDepth > 0.0f)
    {
        drawFootprintWidthLabel(g, footprint, roomWidth);
        drawFootprintDepthLabel(g, footprint, roomDepth);
    }
    drawListenerFacingFront(g, footprint.getCentre());
}

void TrajectoryComponent::paintPath(juce::Graphics& g, const juce::Path& path, juce::Rectangle<float> footprint) const
{
    // The waveform goes first so that the path line stays visible over it. Its size follows the
    // footprint's shorter side: 300 by 200 px gives 0.12 * 200 = 24 px.
    if (waveformToggle.getToggleState())
        painter.drawAlongPath(g, path, 0.12f * std::min(footprint.getWidth(), footprint.getHeight()), waveformColour);
    g.setColour(pathColour);
    g.strokePath(path, juce::PathStrokeType(1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void TrajectoryComponent::paintHandles(juce::Graphics& g) const
{
    const auto selected = session->getSelectedNode();
    // The selection is an index kept by the session, apart from the list, so it is checked against
    // the list's size before use.
    if (!selected || *selected >= nodes.size())
        return;
    const auto& node = nodes[*selected];
    const auto nodePixel = pixelOf(node.position);
    for (const bool isOut : {false, true})
    {
        if (!session->selectedNodeHasHandle(nodes, isOut))
            continue;
        const auto handlePixel = pixelOf(isOut ? node.handleOut : node.handleIn);
        g.setColour(outlineColour);
        // The line is drawn before the disc, which then covers its outer end.
        g.drawLine({nodePixel, handlePixel}, 1.0f);
        g.setColour(accentColour);
        fillCircle(g, handlePixel, 8.0f);
    }
}

void TrajectoryComponent::paintNodes(juce::Graphics& g) const
{
    const auto selected = session->getSelectedNode();
    // With nothing selected the empty optional equals no index, so no node is marked. Numbers
    // passed on start at 1 for index 0.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        paintNode(g, pixelOf(nodes[i].position), 10.0f, 1.7f, selected == i, static_cast<int>(i) + 1);
}

void TrajectoryComponent::paintStereoDots(juce::Graphics& g) const
{
    // The channels' dots belong to the playhead: they show only with it.
    if (!isPlayheadVisible() || !stereoDotsVisible)
        return;
    // 115 of 255 is about 45 percent opacity, so what lies beneath the dots shows through.
    g.setColour(getPlayheadColour().withAlpha(static_cast<juce::uint8>(115)));
    // A dot's y holds the room's z, so (0.25, 0.75) becomes x 0.25, height 0, z 0.75 before it is
    // mapped like a node.
    for (const auto& dot : {leftDot, rightDot})
        fillCircle(g, pixelOf({dot.x, 0.0f, dot.y}), 7.0f);
}
} // namespace qv::orvela
