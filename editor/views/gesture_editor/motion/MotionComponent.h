#pragma once

#include "editor/views/gesture_editor/motion/CurveNodeList.h"
#include "uicore/waveform/WaveformPainter.h"
#include "uicore/widgets/FullTooltipClient.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace qv::orvela
{
/** The motion tab of the gesture editor: a curve mapping playback time (left to right, 0..1 of
    the sound) onto the position along the gesture's path (bottom to top, 0..1 of its length),
    so the source can speed up, slow down or stand still. Behind the curve lie the dry sound's
    waveform and one numbered line per path node at the path position of that node; a playhead
    line runs across during preview playback. A click adds a node, a drag moves it and a
    Shift-click removes an inner node; the first and last node keep times 0 and 1.
    The view edits its own copy of the nodes and reports once per finished edit that changed
    them (never during a drag); it paints no background of its own. The stereo-width editor
    is the same design over -1..1. Message thread only. */
class MotionComponent : public juce::Component, public uicore::FullTooltipClient
{
public:
    /** Called with the node list when an edit that changed it ends. */
    std::function<void(const std::vector<juce::Point<float>>&)> onNodesEdited;

    /** The default curve (0, 0) to (1, 1), editable, no reference lines, no waveform. */
    MotionComponent();

    /** Shows these nodes (x time, y path position), normalised as CurveNodeList::assign does;
        ends a drag without reporting it. Never calls onNodesEdited. */
    void setNodes(const std::vector<juce::Point<float>>& points);
    /** A copy of the node list. */
    std::vector<juce::Point<float>> getNodes() const { return nodes.getNodes(); }

    /** Switches editing on or off; off ends a drag under way as a release would. */
    void setEditable(bool shouldBeEditable);
    /** Whether the mouse edits the curve. */
    bool isEditable() const noexcept { return editable; }
    /** True while a press is moving a node. */
    bool isDragging() const noexcept { return dragIndex >= 0; }

    /** The dry sound's channels drawn behind the curve (one or two; an empty list draws none). */
    void setWaveform(const std::vector<std::vector<float>>& channels);
    /** The path positions (0..1, clamped) of the path's nodes, drawn as numbered lines. */
    void setReferenceLines(const std::vector<float>& positions);
    /** Shows or hides the playhead line; repaints only its strip, and only on a change. */
    void setPlayheadVisible(bool visible);
    /** Places the playhead at a fraction of the playback time (stored as given); repaints only
        the strips it leaves and enters, and only when it moves while shown. */
    void setPlayheadPosition(float position);
    /** Whether the playhead line is set to show. */
    bool isPlayheadVisible() const noexcept { return painter.isPlayheadVisible(); }
    /** The playhead as a fraction of the playback time. */
    float getPlayheadPosition() const noexcept { return painter.getPlayheadPosition(); }

    /** The plot: the bounds less 6 px on every side (never negative). */
    juce::Rectangle<float> getPlotArea() const;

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
    juce::Point<float> pixelOf(juce::Point<float> node) const;
    juce::Point<float> nodeAt(juce::Point<float> pixel) const;
    int hitTest(juce::Point<float> point) const;
    void endDrag();
    void reportIfChanged();
    void paintReferenceLines(juce::Graphics& g, juce::Rectangle<float> plot) const;
    void paintCurve(juce::Graphics& g) const;

    CurveNodeList nodes{0.0f, 1.0f, 0.0f, 1.0f};
    bool editable = true;
    std::vector<float> referenceLines;
    int dragIndex = -1;
    uicore::WaveformPainter painter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MotionComponent)
};
} // namespace qv::orvela
