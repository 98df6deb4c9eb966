#pragma once

#include <juce_graphics/juce_graphics.h>

namespace qv::orvela
{
/** How the motion and stereo-width editors draw a trace and its nodes, so both look alike. */

/** A straight 1.5 px line in the trace colour from one node's pixel to the next one's. */
void paintCurveSegment(juce::Graphics& g, juce::Point<float> from, juce::Point<float> to);

/** A node as a circle 10 px across centred on pixel: filled with the accent while it is being
    dragged, otherwise filled dark with a 1.5 px outline in the trace colour. */
void paintCurveNode(juce::Graphics& g, juce::Point<float> pixel, bool dragged);
} // namespace qv::orvela
