#pragma once

#include "core/model/TrajectoryNode.h"
#include "core/model/Vec3.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The 2D drawing shared by the trajectory top view, the elevation view and the path thumbnail
    of a gesture card: where a room-normalised point lands in a frame, the drawn path, node
    numbers, the listener icon and the metre labels of the room frame. Node circles, handles,
    the room outline and playheads are each view's own.
    Seen from above, a point's x runs to the right and its z downwards, so the front wall is the
    frame's top edge and the listener (0, 0) its centre; y is ignored. Text uses the context's
    current typeface at 9 px. Every function but drawFootprintDepthLabel leaves the context's
    colour and font changed. Message thread only (inside a paint); no state. */
namespace qv::orvela
{
/** The colours of these drawings (0xAARRGGBB). */
namespace TrajectoryDrawingColours
{
/** Thumbnail background. */
inline const juce::Colour thumbnailBackground{0xFF080B10};
/** Thumbnail path. */
inline const juce::Colour thumbnailPath{0xFF3FB0D8};
/** Thumbnail border. */
inline const juce::Colour thumbnailBorder{0xFF3D4A5E};
/** Fill of every listener part. */
inline const juce::Colour listenerFill{0xFF28313F};
/** Outline of every listener part. */
inline const juce::Colour listenerOutline{0xFF525C68};
/** Metre labels. */
inline const juce::Colour metreLabel{0xFF75818F};
/** Node numbers. */
inline const juce::Colour nodeNumber{0xFFCCD4DE};
/** The backing behind a node number: the inset panel's darkest fill, slightly see-through. */
inline const juce::Colour nodeNumberBacking{0xD9080B10};
} // namespace TrajectoryDrawingColours

/** Where the normalised point (x, z) lands in frame: x = -1..1 spans the width left to right,
    z = -1..1 the height top to bottom. Values outside -1..1 land outside the frame. */
juce::Point<float> normalisedToFrame(juce::Rectangle<float> frame, const core::Vec3& point);

/** The path through the nodes in frame: from the first node's position, one cubic segment per
    following node, with the previous node's handleOut and this node's handleIn as control
    points. Open; empty for fewer than two nodes. Nothing is clamped. */
juce::Path makeTrajectoryDrawPath(const std::vector<core::TrajectoryNode>& nodes, juce::Rectangle<float> frame);

/** Draws number centred in a 24 by 9 px box whose bottom lies 2 px above the top of a node
    circle of radius radius around centre, over a dark backing 2 px wider than the text
    on each side and 1 px taller above and below, so it stays readable over a waveform or a path. */
void drawNodeNumber(juce::Graphics& g, juce::Point<float> centre, float radius, int number);

/** The listener's two ears: circles 5 px across, 8 px left and right of centre. */
void drawListenerEars(juce::Graphics& g, juce::Point<float> centre);

/** The listener's head: an oval 16 px wide and 2 x halfHeight tall around centre. */
void drawListenerHead(juce::Graphics& g, juce::Point<float> centre, float halfHeight);

/** The listener seen from the side (elevation view): ears, then a 16 by 22 px head. */
void drawListener(juce::Graphics& g, juce::Point<float> centre);

/** The listener seen from above, facing the front wall (up the screen): ears, a nose whose tip
    lies 12 px above centre, then a round head 16 px across over the nose's base. */
void drawListenerFacingFront(juce::Graphics& g, juce::Point<float> centre);

/** metres with exactly one decimal and " m": 6 gives "6.0 m". */
juce::String formatMetres(float metres);

/** The room width in metres, centred along the frame's bottom edge, 3 px above it. */
void drawFootprintWidthLabel(juce::Graphics& g, juce::Rectangle<float> frame, float metres);

/** metres read bottom to top along the frame's left edge, centred on its vertical middle, its
    line 3 to 12 px inside the edge. Saves and restores the context. */
void drawFootprintDepthLabel(juce::Graphics& g, juce::Rectangle<float> frame, float metres);
} // namespace qv::orvela
