#pragma once

#include <juce_graphics/juce_graphics.h>

namespace qv::orvela
{
/** Where everything of the trim editor sits for an overlay of a given size: a panel of 80 % of
    the overlay in its middle, the header along its top, and below it a column of 90 % of the
    panel's width holding the navigator row (zoom-out button, navigator, zoom-in button), the
    waveform and the transport, centred in the height left, with Trim and Cancel centred below.
    In a panel too small for all that every height is cut to what the panel has left and no
    width or height is negative. */
struct TrimEditorLayout
{
    juce::Rectangle<int> panel;
    juce::Rectangle<int> header;
    juce::Rectangle<int> zoomOutButton;
    juce::Rectangle<int> zoomInButton;
    juce::Rectangle<int> navigatorArea;
    juce::Rectangle<int> waveformArea;
    juce::Rectangle<int> transport;
    juce::Rectangle<int> trimButton;
    juce::Rectangle<int> cancelButton;

    /** The layout of a trim editor width x height pixels large. */
    static TrimEditorLayout forSize(int width, int height);
};
} // namespace qv::orvela
