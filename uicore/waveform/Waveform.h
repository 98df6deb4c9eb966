#pragma once

#include "uicore/waveform/WaveformPainter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace qv::uicore
{

/** The library's sound view: shows a clip's channels and a playhead and, when enabled, lets the
    user drag out a selection, resize it at its edges, move it, and shape fade-in and fade-out
    lengths with two handles at the top. Positions are proportions 0..1 of the whole clip; fade
    lengths are proportions 0..1 of the selection. For a zoom overview use WaveformScrollBar. */
class Waveform : public juce::Component
{
public:
    /** Colour ids, defaults set in the constructor. */
    enum ColourIds
    {
        backgroundColourId = 0x2005000, ///< Background (0xFF1E1E1E).
        outlineColourId = 0x2005001,    ///< 1 px outline (0xFF3C3C3C).
        waveformColourId = 0x2005002,   ///< The samples (Theme::foreground).
        playheadColourId = 0x2005003,   ///< The playhead (Theme::highlight).
        selectionColourId = 0x2005004,  ///< Selection shade and edges (Theme::highlight).
        fadeColourId = 0x2005005,       ///< Fade shades, slopes and handles (Theme::highlight).
        emptyTextColourId = 0x2005006   ///< The text shown without audio (0xFF787878).
    };

    /** What the mouse is over, for the cursor and the highlighted edge. */
    enum class Hover
    {
        none,
        startEdge,
        endEdge,
        inside
    };

    /** Which fade handle a press grabbed; `both` while two coinciding handles are undecided. */
    enum class FadeDrag
    {
        none,
        fadeIn,
        fadeOut,
        both
    };

    /** Called with (start, end), start <= end, whenever the selection changes by the mouse,
        setSelection or clearSelection; skipped while empty. */
    std::function<void(float, float)> onSelectionChanged;

    /** Called with (fadeIn, fadeOut) while and after the user drags a fade handle, and when a new
        selection resets the fades; skipped while empty. */
    std::function<void(float, float)> onFadesChanged;

    /** An opaque, empty view with selection and fades off. */
    Waveform();

    /** Shows these channels (one or two); an empty list shows the empty view. */
    void setChannels(const std::vector<std::vector<float>>& channels);

    /** Takes the channels over without copying them. */
    void setChannels(std::vector<std::vector<float>>&& channels);

    /** Turns mouse selection on or off; turning it off clears the selection. */
    void setSelectionEnabled(bool enabled);

    /** With true a click without a drag keeps the selection; with false it clears it. */
    void setKeepsSelectionOnClick(bool keeps);

    /** Selects a..b (ordered, not clamped) and resets the fades, only while selection is
        enabled; reports the new selection. */
    void setSelection(float a, float b);

    /** Removes the selection and its fades and reports (0, 0); nothing without a selection. */
    void clearSelection();

    /** Turns the fade handles on or off; turning them off zeroes both fades. */
    void setFadesEnabled(bool enabled);

    /** Sets the fades (clamped so that in + out <= 1) while fades are enabled; not reported. */
    void setFades(float fadeIn, float fadeOut);

    /** Moves the playhead to a proportion of the width. */
    void setWaveformPlayhead(float position);

    /** Shows or hides the playhead. */
    void setWaveformPlayheadVisible(bool visible);

    /** Whether a selection exists. */
    bool hasSelection() const noexcept { return selectionPresent; }

    /** The smaller end of the selection (0 without one). */
    float getSelectionStart() const noexcept { return std::min(selectionStart, selectionEnd); }

    /** The larger end of the selection (0 without one). */
    float getSelectionEnd() const noexcept { return std::max(selectionStart, selectionEnd); }

    /** Fade-in length as a proportion of the selection. */
    float getFadeIn() const noexcept { return fadeIn; }

    /** Fade-out length as a proportion of the selection. */
    float getFadeOut() const noexcept { return fadeOut; }

    /** What the mouse is over, as last hit-tested. */
    Hover getHover() const noexcept { return hover; }

    /** The painter holding the channels and the playhead. */
    const WaveformPainter& getPainter() const noexcept { return painter; }

    /** The fade handle at a point: only in the top 9 px, within 10 px of a handle. */
    FadeDrag fadeHandleAt(float x, float y) const;

    /** The selection edge or inside at a point (never where a fade handle is). */
    Hover edgeAt(float x, float y) const;

    /** Background, outline, channels (or the empty text), selection, fades, playhead. */
    void paint(juce::Graphics& g) override;
    /** Updates the hover and cursor. */
    void mouseMove(const juce::MouseEvent& e) override;
    /** Clears the hover unless a drag is under way. */
    void mouseExit(const juce::MouseEvent& e) override;
    /** Grabs a fade handle, an edge or the selection, or arms a new selection. */
    void mouseDown(const juce::MouseEvent& e) override;
    /** Drags what the press grabbed, or draws out a new selection. */
    void mouseDrag(const juce::MouseEvent& e) override;
    /** Ends the drag; a click without a drag clears the selection unless told to keep it. */
    void mouseUp(const juce::MouseEvent& e) override;

private:
    enum class DragMode
    {
        none,
        pending,
        creating,
        resizing,
        moving
    };

    float startX() const;
    float endX() const;
    void setHover(Hover newHover);
    void moveSelectionTo(float position);
    void dragFade(const juce::MouseEvent& e);
    void paintSelection(juce::Graphics& g);
    void paintFades(juce::Graphics& g);

    WaveformPainter painter;
    bool selectionEnabled = false;
    bool keepsSelectionOnClick = false;
    // Ordered outside a drag; during an edge drag "start" is the anchor and "end" the moving edge.
    float selectionStart = 0.0f;
    float selectionEnd = 0.0f;
    bool selectionPresent = false;
    bool fadesEnabled = false;
    float fadeIn = 0.0f;
    float fadeOut = 0.0f;
    FadeDrag fadeDrag = FadeDrag::none;
    Hover hover = Hover::none;
    DragMode dragMode = DragMode::none;
    float dragOffset = 0.0f;
    float dragLength = 0.0f;
    float pressPosition = 0.0f;
};

} // namespace qv::uicore
