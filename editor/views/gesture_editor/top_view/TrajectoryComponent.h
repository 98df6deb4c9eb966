#pragma once

#include "core/factory/IFactory.h"
#include "core/model/TrajectoryNode.h"
#include "core/trajectory/INormalizedViewport.h"
#include "core/trajectory/ITrajectoryEditSession.h"
#include "core/trajectory/TrajectoryEditResult.h"
#include "core/trajectory/ViewPoint.h"
#include "editor/views/gesture_editor/path_view/PathViewComponent.h"
#include "uicore/gesture_buttons/TrashButton.h"
#include "uicore/gesture_buttons/WaveformButton.h"
#include "uicore/waveform/WaveformPainter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace qv::orvela
{
/** The gesture's path seen from above, drawn on the room's footprint with the listener in the
    middle and the front wall at the top: the user appends, drags and removes nodes and drags
    their handles here, clears the path, and watches the playhead travel along it.
    The view holds the node list and paints; it keeps no geometry or editing rules of its own:
    pixels map through a footprint viewport and every press, drag and release goes to a path edit
    session, which edits the list in place and says what to redraw and when an edit is finished.
    Listeners hear every change during a drag and one end per finished edit, so the model (behind
    the adapters) is written once per gesture of the mouse. The elevation view edits heights.
    The Clear button and the waveform toggle sit in a row along the top right; the footprint is
    laid out below that row, so no press meant for the path lands on a button.
    Message thread only. */
class TrajectoryComponent : public PathViewComponent
{
public:
    /** Hears the user's edits. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** The node list changed (every step of a drag, too). */
        virtual void trajectoryNodesChanged(TrajectoryComponent& view) = 0;
        /** An edit is complete: the node list is the one to keep. */
        virtual void trajectoryEditEnded(TrajectoryComponent& view) = 0;
    };

    /** Makes the viewport (6 px margin) and the edit session through factory, which is not kept;
        starts with no nodes in a 1 by 1 m room and the waveform switched on. */
    explicit TrajectoryComponent(core::IFactory& factory);
    ~TrajectoryComponent() override;

    /** Called after every setFootprint; the gesture editor lines the elevation view up with it. */
    std::function<void()> onFrameChanged;

    /** Shows these nodes: ends a drag, forgets an unreported change and drops a selection that no
        longer exists. Never tells the listeners. */
    void setNodes(const std::vector<core::TrajectoryNode>& newNodes);
    /** The nodes shown (and edited in place during a drag). */
    const std::vector<core::TrajectoryNode>& getNodes() const noexcept { return nodes; }
    /** Empties the path and reports the edit finished at once (the Clear button); nothing when
        it is already empty. */
    void clearNodes();
    /** Switches editing on or off; off ends a drag (reporting a pending edit once), drops the
        selection and disables the Clear button. */
    void setEditable(bool editable);
    /** The sound's levels along the path, index 0 at its start and the last at its end. */
    void setWaveform(const std::vector<float>& levels);
    /** The room's width and depth in metres; then calls onFrameChanged. */
    void setFootprint(float widthMetres, float depthMetres);

    /** Shows or hides the two channel dots of a stereo sound (drawn only with the playhead). */
    void setStereoPlayheadVisible(bool visible);
    /** The channel dots' room-normalised (x, z) positions. */
    void setStereoPlayheadPositions(juce::Point<float> left, juce::Point<float> right);

    /** Adds a listener; adding it twice changes nothing. */
    void addListener(Listener* listener);
    /** Removes a listener; safe while the listeners are being called. */
    void removeListener(Listener* listener);

    /** Where every node is drawn, in node order (the gesture editor's guides start there). */
    std::vector<juce::Point<float>> getNodePixelPositions() const;
    /** The width in pixels of the room's footprint as drawn. */
    float getFrameWidth() const;
    /** Where the room's footprint is drawn, in this view's pixels: below the row of the Clear
        button and the waveform toggle, never under them. */
    juce::Rectangle<float> getFootprintBounds() const;
    /** True while a press is moving a node or a handle. */
    bool isDragging() const;

    /** The Clear button (removes every node). */
    juce::Button& getClearButton() noexcept { return clearButton; }
    /** The toggle that shows or hides the waveform along the path. */
    juce::Button& getWaveformToggle() noexcept { return waveformToggle; }

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

protected:
    /** The path holds core::kMaxPathNodes: a click on empty space adds nothing, which the full
        tooltip (setFullTooltip) says. */
    bool isFull() const override;

private:
    void apply(core::TrajectoryEditResult result);
    juce::Point<float> pixelOf(const core::Vec3& normalised) const;
    core::ViewPoint toPlot(juce::Point<float> viewPixel) const;
    void paintRoom(juce::Graphics& g, juce::Rectangle<float> footprint) const;
    void paintPath(juce::Graphics& g, const juce::Path& path, juce::Rectangle<float> footprint) const;
    void paintHandles(juce::Graphics& g) const;
    void paintNodes(juce::Graphics& g) const;
    void paintStereoDots(juce::Graphics& g) const;

    juce::ListenerList<Listener> listeners;
    std::vector<core::TrajectoryNode> nodes;
    // The viewport reads these through pointers, so they live before it.
    float roomWidth = 1.0f;
    float roomDepth = 1.0f;
    std::unique_ptr<core::INormalizedViewport> viewport;
    // Refers to the viewport: declared after it, destroyed before it.
    std::unique_ptr<core::ITrajectoryEditSession> session;
    uicore::TrashButton clearButton;
    uicore::WaveformButton waveformToggle;
    uicore::WaveformPainter painter;
    bool stereoDotsVisible = false;
    juce::Point<float> leftDot;
    juce::Point<float> rightDot;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TrajectoryComponent)
};
} // namespace qv::orvela
