#pragma once

#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{
/** How the motion and stereo-width editors draw a trace and its nodes, so both look alike, and
    repaint where their playhead moves. */

/** A straight 1.5 px line in the trace colour from one node's pixel to the next one's. */
void paintCurveSegment(juce::Graphics& g, juce::Point<float> from, juce::Point<float> to);

/** A node as a circle 10 px across centred on pixel: filled with the accent while it is being
    dragged, otherwise filled dark with a 1.5 px outline in the trace colour. */
void paintCurveNode(juce::Graphics& g, juce::Point<float> pixel, bool dragged);

/** Repaints the strip of view where the 2 px playhead line stands at position (0 to 1 across
    plot, the plot area in view's coordinates), with room for its smoothed edges and the pixel
    above and below the plot; the whole view when the position gives no finite x. */
void repaintPlayheadStrip(juce::Component& view, juce::Rectangle<float> plot, float position);
} // namespace qv::orvela
