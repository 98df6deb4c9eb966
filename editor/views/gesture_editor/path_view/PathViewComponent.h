#pragma once

#include "uicore/widgets/FullTooltipClient.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{
/** What the two views of a gesture's path have in common: the top view (seen from above) and the
    elevation view (seen from the front) both draw the path's nodes as numbered circles and run
    the same playhead marker along the drawn path during preview playback. Each view keeps its
    own geometry, mouse handling and listeners; the curve editors (motion, stereo width) are not
    path views and draw their nodes their own way. A view that can hold no more nodes says so in
    its full tooltip. Message thread only. */
class PathViewComponent : public juce::Component, public uicore::FullTooltipClient
{
public:
    /** Shows or hides the playhead marker (drawn only while the path has a node). Repaints only
        when the visibility changes. */
    void setPlayheadVisible(bool visible);
    /** Places the playhead at a fraction of the drawn path's length, clamped to 0..1. Repaints
        only when the clamped position changes while the marker shows. */
    void setPlayheadPosition(float position);
    /** The playhead's colour (the gesture's). Repaints only for a new colour while it shows. */
    void setPlayheadColour(juce::Colour colour);
    /** Whether the playhead marker is set to show. */
    bool isPlayheadVisible() const noexcept { return playheadVisible; }
    /** The playhead's fraction of the drawn path, 0..1. */
    float getPlayheadPosition() const noexcept { return playheadPosition; }

protected:
    PathViewComponent() = default;

    juce::Colour getPlayheadColour() const noexcept { return playheadColour; }

    /** The playhead marker (a faint halo, then a dot) at its fraction of path's length, or at
        onlyNode when the path is empty (a single node). Nothing while hidden. */
    void paintPlayhead(juce::Graphics& g, const juce::Path& path, juce::Point<float> onlyNode) const;

    /** One node: a circle diameter across around centre, filled with the accent when highlighted
        (selected or dragged), else dark with an outlineWidth ring; then its number above it. */
    static void paintNode(juce::Graphics& g, juce::Point<float> centre, float diameter, float outlineWidth,
                          bool highlighted, int number);

    /** A filled circle diameter across around centre, in the current colour. */
    static void fillCircle(juce::Graphics& g, juce::Point<float> centre, float diameter);

private:
    bool playheadVisible = false;
    float playheadPosition = 0.0f;
    juce::Colour playheadColour{0xFF7EC8FF};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PathViewComponent)
};
} // namespace qv::orvela
