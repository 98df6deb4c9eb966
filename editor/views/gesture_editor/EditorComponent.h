#pragma once

#include "core/factory/IPresenter.h"
#include "core/factory/ISynchronizer.h"
#include "core/ports/IClock.h"
#include "core/values/IValue.h"
#include "core/values/SubEditorTab.h"
#include "editor/panels/transport/TransportComponent.h"
#include "editor/views/gesture_editor/elevation/ElevationComponent.h"
#include "editor/views/gesture_editor/motion/MotionComponent.h"
#include "editor/views/gesture_editor/stereo_width/StereoWidthComponent.h"
#include "editor/views/gesture_editor/top_view/TrajectoryComponent.h"
#include "uicore/gesture_buttons/CurveButton.h"
#include "uicore/gesture_buttons/WaveformButton.h"
#include "uicore/gesture_buttons/WidthButton.h"
#include "uicore/widgets/Label.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace qv::orvela
{
namespace audio
{
class SamplePlayer;
} // namespace audio
namespace core
{
class ActivityClock;
class Gesture;
class GestureRenderStates;
class IClipRetirement;
class IFactory;
class ISamplePlayer;
class RoomModel;
} // namespace core

/** The gesture editor: the edit view's middle column, in which one gesture's path is drawn from
    above (the top view) and, in a tab area below, its heights, its motion curve or its stereo
    width, with a transport bar at the bottom that auditions the gesture through the engine's
    editor preview player. The edit view builds one for the selected gesture and destroys it when
    the selection moves on, so it edits exactly one gesture, fixed at construction. It binds the
    gesture to the preview player, wraps every view in its adapters and keeps the presenters that
    drive them; the chosen tab lives in the processor's UI state and survives a rebuild. Its own
    drawing is the tab area's inset panel and the dotted guides that join each node of the top
    view to the same node in the elevation view. Message thread only. */
class EditorComponent : public juce::Component
{
public:
    /** Builds the views and their presenters for gesture. Every argument belongs to the processor
        and outlives the editor; previewPlayer is the engine player that no MIDI key reaches. */
    EditorComponent(core::Gesture& gesture, core::RoomModel& room, audio::SamplePlayer& previewPlayer,
                    core::IClipRetirement& clipRetirement, core::GestureRenderStates& renderStates,
                    core::IValue<core::SubEditorTab>& tab);
    /** Lets the presenters go before the views they drive. */
    ~EditorComponent() override;

    EditorComponent(const EditorComponent&) = delete;
    EditorComponent& operator=(const EditorComponent&) = delete;

    /** The path seen from above. */
    TrajectoryComponent& getTopView() noexcept { return topView; }
    /** The elevation tab's view. */
    ElevationComponent& getElevationView() noexcept { return elevationView; }
    /** The motion tab's view. */
    MotionComponent& getMotionView() noexcept { return motionView; }
    /** The stereo-width tab's view. */
    StereoWidthComponent& getStereoWidthView() noexcept { return stereoWidthView; }
    /** The button that selects a tab. */
    juce::Button& getTabButton(core::SubEditorTab tab) noexcept;
    /** The title naming the tab on show ("subEditorTabTitle"). */
    juce::Label& getTabTitle() noexcept { return tabTitle; }
    /** The transport bar. */
    TransportComponent& getTransport() noexcept { return transport; }
    /** The clock shared by the playheads, the time readout, the play button and the editing
        locks: awake only while the preview plays or stands paused, and briefly after a click on
        play or stop. */
    const core::ActivityClock& getPlaybackClock() const noexcept { return *playbackClock; }
    /** The tab area (buttons, title and curve editors) as last laid out. */
    juce::Rectangle<int> getTabArea() const noexcept { return tabArea; }

    /** Draws one guide from a top-view node at from to its elevation-view node at to: 1 px
        dashes of 2 px on and 3 px off, starting with a dash at from; nothing when the two points
        lie less than 0.1 px apart. Uses the graphics context's current colour. */
    static void drawGuide(juce::Graphics& g, juce::Point<float> from, juce::Point<float> to);

    void resized() override;
    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

private:
    EditorComponent(core::Gesture& gesture, core::RoomModel& room, audio::SamplePlayer& previewPlayer,
                    core::IClipRetirement& clipRetirement, core::GestureRenderStates& renderStates,
                    core::IValue<core::SubEditorTab>& tab, core::IFactory&& factory);

    void setUpChildren();
    void createPresenters(core::IFactory& factory, core::Gesture& gesture, core::RoomModel& room,
                          audio::SamplePlayer& previewPlayer, core::IClipRetirement& clipRetirement,
                          core::GestureRenderStates& renderStates, core::IValue<core::SubEditorTab>& tab);
    void createCurvePresenters(core::IFactory& factory, core::Gesture& gesture, core::ISamplePlayer& player);
    void createTabAndTransportPresenters(core::IFactory& factory, core::Gesture& gesture, core::RoomModel& room,
                                         core::ISamplePlayer& player, core::IValue<core::SubEditorTab>& tab);
    void createPlayheadAndEditingPresenters(core::IFactory& factory, core::Gesture& gesture, core::RoomModel& room,
                                            core::ISamplePlayer& player);
    void layOutTabRow(int tabY, int rowHeight);
    std::unique_ptr<core::IClock> lendPlaybackClock();

    TrajectoryComponent topView;
    juce::Rectangle<int> tabArea;
    // The top of the tab area that holds the tab buttons and the title; no guide crosses it.
    juce::Rectangle<int> tabRow;
    uicore::Label tabTitle{"subEditorTabTitle", {}};
    uicore::CurveButton elevationTabButton;
    uicore::WaveformButton motionTabButton;
    uicore::WidthButton stereoWidthTabButton;
    ElevationComponent elevationView;
    MotionComponent motionView;
    StereoWidthComponent stereoWidthView;
    TransportComponent transport;

    /** Repaints the editor where no child would: the guides cross the gap between the top view and
        the tab area, so they are drawn again when the elevation tab is shown or hidden and when the
        top view reports an edit that came from one of its buttons (Clear). */
    class GuideRefresher : private juce::ComponentListener, private TrajectoryComponent::Listener
    {
    public:
        explicit GuideRefresher(EditorComponent& editor);
        ~GuideRefresher() override;
        GuideRefresher(const GuideRefresher&) = delete;
        GuideRefresher& operator=(const GuideRefresher&) = delete;

    private:
        void componentVisibilityChanged(juce::Component&) override { owner.repaint(); }
        void trajectoryNodesChanged(TrajectoryComponent&) override {}
        void trajectoryEditEnded(TrajectoryComponent&) override { owner.repaint(); }

        EditorComponent& owner;
    };
    // Listens to the views: declared after them, so it leaves their lists before they go.
    GuideRefresher guideRefresher{*this};
    // Lent to the presenters that follow the preview player; it listens to the transport's
    // buttons, so it goes after the presenters and before the views.
    std::unique_ptr<core::ActivityClock> playbackClock;
    // Declared after the views: destroyed first, presenters before the synchronizer.
    std::vector<std::unique_ptr<core::ISynchronizer>> synchronizers;
    std::vector<std::unique_ptr<core::IPresenter>> presenters;

    JUCE_LEAK_DETECTOR(EditorComponent)
};
} // namespace qv::orvela
