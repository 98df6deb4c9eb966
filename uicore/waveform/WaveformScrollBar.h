#pragma once

#include "uicore/waveform/WaveformPainter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace qv::uicore
{

/** An overview strip of a whole clip that doubles as a scroll bar for a zoomed Waveform: the
    window (the part the view shows) can be dragged, resized at its edges or recentred with a
    click, a new range can be rubber-banded while the window covers (almost) everything, and the
    current selection is marked. Positions are proportions 0..1 of the clip; the window never
    leaves 0..1 nor gets shorter than 0.002. */
class WaveformScrollBar : public juce::Component
{
public:
    /** The shortest window, as a proportion of the clip. */
    static constexpr float minimumWindow = 0.002f;

    /** Colour ids, defaults set in the constructor. */
    enum ColourIds
    {
        backgroundColourId = 0x2007000, ///< Background (0xFF141414).
        outlineColourId = 0x2007001,    ///< 1 px outline (0xFF3C3C3C).
        waveformColourId = 0x2007002,   ///< The overview samples (Theme::foreground).
        windowColourId = 0x2007003,     ///< The window's shade and edges (Theme::highlight).
        selectionColourId = 0x2007004   ///< The selection shade (Theme::foreground).
    };

    /** What the mouse is over (or drags): an edge of the window or its inside. */
    enum class Hover
    {
        none,
        startEdge,
        endEdge,
        inside
    };

    /** Called with the window's (start, end) after every change the user makes; never for
        setVisibleRange. Skipped while empty. */
    std::function<void(float, float)> onRangeChanged;

    /** An opaque, empty overview with the window over the whole clip. */
    WaveformScrollBar();

    /** Shows these channels (one or two) as the overview. */
    void setChannels(const std::vector<std::vector<float>>& channels);

    /** Takes the channels over without copying them. */
    void setChannels(std::vector<std::vector<float>>&& channels);

    /** Marks a..b (ordered, clamped to 0..1); an empty range marks nothing. */
    void setSelection(float a, float b);

    /** Moves the window to a..b (ordered, clamped, at least 0.002 long) without reporting it. */
    void setVisibleRange(float a, float b);

    /** Start of the window. */
    float getWindowStart() const noexcept { return windowStart; }

    /** End of the window. */
    float getWindowEnd() const noexcept { return windowEnd; }

    /** Start of the marked selection. */
    float getSelectionStart() const noexcept { return selectionStart; }

    /** End of the marked selection. */
    float getSelectionEnd() const noexcept { return selectionEnd; }

    /** What the mouse is over, as last hit-tested. */
    Hover getHover() const noexcept { return hover; }

    /** The window edge or inside at a mouse x (inside only when the window can move 4 px). */
    Hover hitTestWindow(float x) const;

    /** Background, overview, selection shade, window, outline. */
    void paint(juce::Graphics& g) override;
    /** Updates the hover and cursor. */
    void mouseMove(const juce::MouseEvent& e) override;
    /** Clears the hover unless a drag or rubber band is under way. */
    void mouseExit(const juce::MouseEvent& e) override;
    /** Grabs an edge or the window, recentres the window on the press, or starts a rubber band. */
    void mouseDown(const juce::MouseEvent& e) override;
    /** Drags what the press grabbed and reports the window. */
    void mouseDrag(const juce::MouseEvent& e) override;
    /** Ends the drag; reports nothing. */
    void mouseUp(const juce::MouseEvent& e) override;

private:
    void setWindow(float start, float length);
    void dragWindowTo(float position);
    void setHover(Hover newHover);
    void reportWindow();

    WaveformPainter painter;
    float windowStart = 0.0f;
    float windowEnd = 1.0f;
    float selectionStart = 0.0f;
    float selectionEnd = 0.0f;
    Hover hover = Hover::none;
    Hover dragMode = Hover::none; // which part a drag holds; none while idle
    bool rubberBand = false;
    float rubberBandAnchor = 0.0f;
    float dragOffset = 0.0f;
    float dragLength = 0.0f;
};

} // namespace qv::uicore
