/*
 * Frames one OpenGL scene that fills the view, and gives out adapters that point at it. Hiding has
 * two independent switches: setShown acts on the whole view, setSceneCovered only on the scene
 * inside it, so a covered view still paints its background.
 */
#include "editor/views/observe/ObserveComponent.h"

#include "editor/shell/EditorPalette.h"
#include "logic/factory/Factory.h"

namespace qv::orvela
{
namespace
{
/** The scene takes its builders from a factory only while it is being built; a temporary lives
    exactly that long. */
core::IFactory& lend(core::Factory&& factory)
{
    return factory;
}

const char* const sceneTooltip =
    "The room seen from outside, with every sounding gesture drawn along its path. Drag "
    "to orbit, scroll to zoom.";
} // namespace

ObserveComponent::ObserveComponent() : scene(lend(core::Factory()))
{
    scene.setTooltip(sceneTooltip);
    addAndMakeVisible(scene);
}

ObserveComponent::~ObserveComponent() = default;

void ObserveComponent::setShown(bool shown)
{
    setVisible(shown);
}

void ObserveComponent::setSceneCovered(bool covered)
{
    // Only the child's own flag changes, so uncovering the scene while the whole view is hidden
    // does not bring the view back.
    scene.setVisible(!covered);
}

std::unique_ptr<RoomVisualAdapter> ObserveComponent::makeRoomVisualAdapter()
{
    return std::make_unique<RoomVisualAdapter>(scene);
}

std::unique_ptr<TrajectoryVisualizerAdapter> ObserveComponent::makeTrajectoryVisualizerAdapter()
{
    return std::make_unique<TrajectoryVisualizerAdapter>(scene);
}

void ObserveComponent::paint(juce::Graphics& g)
{
    g.fillAll(EditorPalette::inset);
}

void ObserveComponent::resized()
{
    scene.setBounds(getLocalBounds());
}
} // namespace qv::orvela
