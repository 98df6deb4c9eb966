#include "editor/views/gesture_editor/top_view/TrajectoryComponent.h"

#include "editor/shell/EditorTheme.h"
#include "editor/views/trajectory_drawing/TrajectoryDrawing.h"

#include <algorithm>

namespace qv::orvela
{
namespace
{
constexpr float marginPixels = 6.0f;
// The drawn path's length and points are measured at this flattening tolerance (pixels).
constexpr float pathTolerance = 0.6f;

const juce::Colour outlineColour { 0xFF28313F };
const juce::Colour pathColour { 0xFFE4ECF4 };
const juce::Colour accentColour { 0xFF7EC8FF };
const juce::Colour nodeFillColour { 0xFF080B10 };
const juce::Colour waveformColour = juce::Colour(0xFF3FB0D8).withAlpha(static_cast<juce::uint8>(204));

void fillCircle(juce::Graphics& g, juce::Point<float> centre, float diameter)
{
    g.fillEllipse(juce::Rectangle<float>(diameter, diameter).withCentre(centre));
}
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
    waveformToggle.onClick = [this] { repaint(); };
    addAndMakeVisible(clearButton);
    addAndMakeVisible(waveformToggle);
}

TrajectoryComponent::~TrajectoryComponent() = default;

void TrajectoryComponent::setNodes(const std::vector<core::TrajectoryNode>& newNodes)
{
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
    if (!levels.empty())
        channels.push_back(levels);
    painter.setChannels(std::move(channels));
    repaint();
}

void TrajectoryComponent::setFootprint(float widthMetres, float depthMetres)
{
    roomWidth = widthMetres;
    roomDepth = depthMetres;
    repaint();
    if (onFrameChanged)
        onFrameChanged();
}

void TrajectoryComponent::setPlayheadVisible(bool visible)
{
    playheadVisible = visible;
    repaint();
}

void TrajectoryComponent::setPlayheadPosition(float position)
{
    // A NaN position lands at the start rather than poisoning the path measurement.
    playheadPosition = position > 0.0f ? std::min(position, 1.0f) : 0.0f;
    repaint();
}

void TrajectoryComponent::setPlayheadColour(juce::Colour colour)
{
    playheadColour = colour;
    repaint();
}

void TrajectoryComponent::setStereoPlayheadVisible(bool visible)
{
    stereoDotsVisible = visible;
    repaint();
}

void TrajectoryComponent::setStereoPlayheadPositions(juce::Point<float> left, juce::Point<float> right)
{
    leftDot = left;
    rightDot = right;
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
    return viewport->getFootprintRect().w;
}

bool TrajectoryComponent::isDragging() const
{
    return session->isDragging();
}

void TrajectoryComponent::mouseDown(const juce::MouseEvent& e)
{
    apply(session->mouseDown(nodes, { e.position.x, e.position.y }, e.mods.isShiftDown()));
}

void TrajectoryComponent::mouseDrag(const juce::MouseEvent& e)
{
    apply(session->mouseDrag(nodes, { e.position.x, e.position.y }));
}

void TrajectoryComponent::mouseUp(const juce::MouseEvent&)
{
    apply(session->mouseUp());
}

void TrajectoryComponent::resized()
{
    const int w = getWidth();
    clearButton.setBounds(w - 28, 6, 22, 18);
    waveformToggle.setBounds(w - 54, 6, 22, 18);
    viewport->setViewSize(static_cast<float>(w), static_cast<float>(getHeight()));
    repaint();
}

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

juce::Rectangle<float> TrajectoryComponent::getFootprintArea() const
{
    const auto rect = viewport->getFootprintRect();
    return { rect.x, rect.y, rect.w, rect.h };
}

juce::Point<float> TrajectoryComponent::pixelOf(const core::Vec3& normalised) const
{
    const auto point = viewport->toView(normalised);
    return { point.x, point.y };
}

void TrajectoryComponent::paint(juce::Graphics& g)
{
    drawInsetPanel(g, getLocalBounds());
    const auto footprint = getFootprintArea();
    paintRoom(g, footprint);
    const auto path = makeTrajectoryDrawPath(nodes, footprint);
    if (!path.isEmpty())
        paintPath(g, path, footprint);
    paintHandles(g);
    paintNodes(g);
    paintPlayhead(g, path);
}

void TrajectoryComponent::paintRoom(juce::Graphics& g, juce::Rectangle<float> footprint) const
{
    juce::Path outline;
    outline.addRectangle(footprint);
    const float dashes[] = { 3.0f, 3.0f };
    juce::Path dashed;
    juce::PathStrokeType(1.0f).createDashedStroke(dashed, outline, dashes, 2);
    g.setColour(outlineColour);
    g.fillPath(dashed);

    if (roomWidth > 0.0f && roomDepth > 0.0f)
    {
        drawFootprintWidthLabel(g, footprint, roomWidth);
        drawFootprintDepthLabel(g, footprint, roomDepth);
    }
    drawListenerFacingFront(g, footprint.getCentre());
}

void TrajectoryComponent::paintPath(juce::Graphics& g, const juce::Path& path, juce::Rectangle<float> footprint) const
{
    if (waveformToggle.getToggleState())
        painter.drawAlongPath(g, path, 0.12f * std::min(footprint.getWidth(), footprint.getHeight()), waveformColour);
    g.setColour(pathColour);
    g.strokePath(path, juce::PathStrokeType(1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void TrajectoryComponent::paintHandles(juce::Graphics& g) const
{
    const auto selected = session->getSelectedNode();
    if (!selected || *selected >= nodes.size())
        return;
    const auto& node = nodes[*selected];
    const auto nodePixel = pixelOf(node.position);
    for (const bool isOut : { false, true })
    {
        if (!session->selectedNodeHasHandle(nodes, isOut))
            continue;
        const auto handlePixel = pixelOf(isOut ? node.handleOut : node.handleIn);
        g.setColour(outlineColour);
        g.drawLine({ nodePixel, handlePixel }, 1.0f);
        g.setColour(accentColour);
        fillCircle(g, handlePixel, 8.0f);
    }
}

void TrajectoryComponent::paintNodes(juce::Graphics& g) const
{
    const auto selected = session->getSelectedNode();
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        const auto centre = pixelOf(nodes[i].position);
        const auto circle = juce::Rectangle<float>(10.0f, 10.0f).withCentre(centre);
        if (selected == i)
        {
            g.setColour(accentColour);
            g.fillEllipse(circle);
        }
        else
        {
            g.setColour(nodeFillColour);
            g.fillEllipse(circle);
            g.setColour(pathColour);
            g.drawEllipse(circle, 1.7f);
        }
        drawNodeNumber(g, centre, 5.0f, static_cast<int>(i) + 1);
    }
}

void TrajectoryComponent::paintPlayhead(juce::Graphics& g, const juce::Path& path) const
{
    if (!playheadVisible || nodes.empty())
        return;
    juce::Point<float> point = pixelOf(nodes.front().position);
    if (!path.isEmpty())
    {
        const float length = path.getLength({}, pathTolerance);
        point = path.getPointAlongPath(playheadPosition * length, {}, pathTolerance);
    }
    g.setColour(playheadColour.withAlpha(static_cast<juce::uint8>(46)));
    fillCircle(g, point, 18.0f);
    g.setColour(playheadColour);
    fillCircle(g, point, 9.0f);

    if (!stereoDotsVisible)
        return;
    g.setColour(playheadColour.withAlpha(static_cast<juce::uint8>(115)));
    for (const auto& dot : { leftDot, rightDot })
        fillCircle(g, pixelOf({ dot.x, 0.0f, dot.y }), 7.0f);
}
} // namespace qv::orvela
