#pragma once

#include "core/views/widgets/IShowable.h"
#include "editor/views/observe/RoomVisualAdapter.h"
#include "editor/views/observe/TrajectoryVisualizerAdapter.h"
#include "editor/views/scene/OpenGLComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace qv::orvela
{
/** The observe view: the room seen from outside in 3D, with every sounding gesture drawn along
    its path. A thin frame round one scene component that fills it; presenters feed that scene
    through the adapters made here (room size, sounding gestures), whether the view shows or not,
    so a view shown again draws the latest scene.

    The scene draws through a native surface that lies above every ordinary component. While an
    overlay covers the view the owner marks it covered, which hides the scene (its OpenGL context
    then lets go of the surface) so that the overlay is what the user sees and clicks; the camera
    is kept, and the scene comes back as it was.
    Message thread only. */
class ObserveComponent : public juce::Component, public core::IShowable
{
public:
    /** Builds the scene (room 12 x 12 x 12 m, no gestures) as a visible child. */
    ObserveComponent();
    /** Destroys the scene, which lets go of its OpenGL context first. */
    ~ObserveComponent() override;

    ObserveComponent(const ObserveComponent&) = delete;
    ObserveComponent& operator=(const ObserveComponent&) = delete;

    /** Shows or hides the view. */
    void setShown(bool shown) override;

    /** Hides the scene while something lies over the view, shows it again when nothing does. */
    void setSceneCovered(bool covered);

    /** A new adapter that hands the room size to this view's scene; it must not outlive the view. */
    std::unique_ptr<RoomVisualAdapter> makeRoomVisualAdapter();
    /** A new adapter that hands the sounding gestures to this view's scene; it must not outlive
        the view. */
    std::unique_ptr<TrajectoryVisualizerAdapter> makeTrajectoryVisualizerAdapter();

    /** The scene component. */
    OpenGLComponent& getScene() noexcept { return scene; }

    /** What shows behind the scene while it is hidden: the scene's own background. */
    void paint(juce::Graphics& g) override;
    /** The scene takes the whole view. */
    void resized() override;

private:
    OpenGLComponent scene;
};
} // namespace qv::orvela
