#pragma once

#include "editor/views/gesture_editor/motion/CurveNodeList.h"
#include "uicore/waveform/WaveformPainter.h"
#include "uicore/widgets/FullTooltipClient.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace qv::orvela
{
/** The stereo-width tab of the gesture editor: over playback time (left to right, 0..1 of the
    sound), how far the two channels of a stereo sound turn apart from the centre. The width
    (-1..1) is drawn twice, mirrored about a centre line, so the traces open up like the two
    channels; a negative width crosses them over, swapping the channels. The dry sound lies
    behind, "L" and "R" mark the upper and lower edge and a time axis below runs from "0s" to
    the sound's duration. Editing follows the motion editor (CurveNodeList), taking each press
    on the trace it lands on; Shift-click removes an inner node or sets an end node's width to 0.
    The view reports once per finished edit that changed the nodes and paints no background of
    its own. Message thread only. */
class StereoWidthComponent : public juce::Component, public uicore::FullTooltipClient
{
public:
    /** Which of the two drawn traces a node was taken on. */
    enum class Trace
    {
        upper,
        mirror
    };

    /** Called with the node list when an edit that changed it ends. */
    std::function<void(const std::vector<juce::Point<float>>&)> onNodesEdited;

    /** The flat default curve (0, 0) to (1, 0), editable, duration 0, playhead hidden. */
    StereoWidthComponent();

    /** Shows these nodes (x time, y width -1..1), normalised as CurveNodeList::assign does; ends
        a drag without reporting it. Never calls onNodesEdited. */
    void setNodes(const std::vector<juce::Point<float>>& points);
    /** A copy of the node list. */
    std::vector<juce::Point<float>> getNodes() const { return nodes.getNodes(); }

    /** Switches editing on or off; off ends a drag under way as a release would. */
    void setEditable(bool shouldBeEditable);
    /** Whether the mouse edits the curve. */
    bool isEditable() const noexcept { return editable; }
    /** True while a press is moving a node. */
    bool isDragging() const noexcept { return dragIndex >= 0; }

    /** The dry sound's length in seconds for the axis (a negative or NaN length shows 0). */
    void setDuration(float seconds);
    /** The duration the axis shows. */
    float getDuration() const noexcept { return duration; }
    /** The dry sound's channels drawn behind the traces. */
    void setWaveform(const std::vector<std::vector<float>>& channels);
    /** Shows or hides the playhead line; repaints only its strip, and only on a change. */
    void setPlayheadVisible(bool visible);
    /** Places the playhead at a fraction of the playback time, clamped to 0..1; repaints only
        the strips it leaves and enters, and only when it moves while shown. */
    void setPlayheadPosition(float position);
    /** Whether the playhead line is set to show. */
    bool isPlayheadVisible() const noexcept { return playheadVisible; }
    /** The playhead as a fraction of the playback time, 0..1. */
    float getPlayheadPosition() const noexcept { return playheadPosition; }

    /** The plot: 6 px in from the left, right and top, with the 14 px time axis and a 6 px
        margin below it (never negative). */
    juce::Rectangle<float> getPlotArea() const;
    /** Where a node is drawn on the given trace. */
    juce::Point<float> pixelOf(juce::Point<float> node, Trace trace) const;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

protected:
    /** The curve holds CurveNodeList::maximumNodes: a click on empty space adds nothing, which the
        full tooltip (setFullTooltip) says. */
    bool isFull() const override { return nodes.isFull(); }

private:
    struct Hit
    {
        int index = -1;
        Trace trace = Trace::upper;
    };

    float centreY() const;
    juce::Point<float> nodeAt(juce::Point<float> pixel, Trace trace) const;
    Hit hitTest(juce::Point<float> point) const;
    void removeOrFlatten(std::size_t index);
    void endDrag();
    void reportIfChanged();
    void paintLabels(juce::Graphics& g, juce::Rectangle<float> plot) const;
    void paintTraces(juce::Graphics& g) const;

    CurveNodeList nodes{-1.0f, 1.0f, 0.0f, 0.0f};
    bool editable = true;
    float duration = 0.0f;
    int dragIndex = -1;
    Trace dragTrace = Trace::upper;
    bool playheadVisible = false;
    float playheadPosition = 0.0f;
    uicore::WaveformPainter painter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StereoWidthComponent)
};
} // namespace qv::orvela
