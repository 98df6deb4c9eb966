#pragma once

#include "core/trajectory/ITrajectoryEditor.h"
#include "editor/views/gesture_editor/elevation/ElevationNode.h"
#include "editor/views/gesture_editor/path_view/PathViewComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <vector>

namespace qv::orvela
{
/** The gesture's path seen from the front: left to right across the room's width (lined up with
    the top view's footprint), floor to ceiling bottom to top, ear level in the middle. The user
    drags a node up or down to change its height, sideways to slide it across the room, and
    Shift-clicks it to remove it; nodes are added in the top view. Moving and removing nodes
    follow the path editor's rules for the handles around them, so both views shape the path
    alike. During a drag only the view's own list changes; listeners hear one end per finished
    edit. Message thread only. */
class ElevationComponent : public PathViewComponent
{
public:
    /** Hears the user's finished edits. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** An edit is complete (a drag released, a node removed): the node list is the one to keep. */
        virtual void elevationEditEnded(ElevationComponent& view) = 0;
    };

    /** No nodes, editable, the playhead hidden, no frame width and no room height yet. */
    ElevationComponent();
    ~ElevationComponent() override;

    /** The nodes shown (and edited in place during a drag). */
    const std::vector<ElevationNode>& getNodes() const noexcept { return nodes; }
    /** Shows these nodes; ends a drag and forgets an unreported change. Never tells listeners. */
    void setNodes(const std::vector<ElevationNode>& newNodes);
    /** The room height in metres, written along the plot's left edge when above 0. */
    void setRoomHeight(float metres);
    /** The plot's width in pixels, centred; 0 or a width not below the view's uses the whole
        width. The gesture editor passes the width of the top view's footprint. */
    void setFrameWidth(float widthPixels);
    /** Switches editing on or off; off ends a drag and reports a pending edit once. */
    void setEditable(bool editable);

    /** Adds a listener; adding it twice changes nothing. */
    void addListener(Listener* listener);
    /** Removes a listener; safe while the listeners are being called. */
    void removeListener(Listener* listener);

    /** Where every node is drawn, in node order (the gesture editor's guides end there). */
    std::vector<juce::Point<float>> getNodePixelPositions() const;
    /** True while a node is being dragged. */
    bool isDragging() const noexcept { return dragIndex >= 0; }

    /** The area the room's width and height are drawn in: the full width (or the frame width,
        centred), 5.5 px kept free above and below. */
    juce::Rectangle<float> getPlotArea() const;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

private:
    juce::Point<float> pixelOf(const ElevationNode& node, juce::Rectangle<float> plot) const;
    std::optional<std::size_t> hitNode(juce::Point<float> point) const;
    void removeNode(std::size_t index);
    void moveNode(std::size_t index, juce::Point<float> point);
    /** Tells every listener that an edit ended; false when a listener destroyed this view. */
    bool notifyEditEnded();
    juce::Path makePolyline(juce::Rectangle<float> plot) const;
    void paintNodes(juce::Graphics& g, juce::Rectangle<float> plot) const;

    juce::ListenerList<Listener> listeners;
    std::vector<ElevationNode> nodes;
    int dragIndex = -1;
    bool editPending = false;
    bool editable = true;
    float frameWidth = 0.0f;
    float roomHeight = 0.0f;
    // The handle rules shared with the top view: what a move or a removal does to the handles.
    std::unique_ptr<core::ITrajectoryEditor> editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ElevationComponent)
};
} // namespace qv::orvela
