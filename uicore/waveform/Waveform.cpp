/*
 * Shows a clip's waveform and turns mouse gestures on it into a selection and two fade lengths. A
 * press decides what is grabbed and records it in a drag mode or a fade drag; later drag events
 * act on that record, and the release ends it. Fade handles are tested before selection edges, and
 * edges before the inside. Positions are kept as proportions and become pixels when hit-testing
 * and painting, so both agree at any component width. The painter owned by the view holds the
 * samples and the playhead.
 */
#include "uicore/waveform/Waveform.h"

#include "uicore/theme/Theme.h"

#include <algorithm>
#include <cmath>

namespace qv::uicore
{

namespace
{
// Both the height of the strip in which fadeHandleAt accepts a press and the height of the
// triangles paintFades draws, so a handle can be grabbed over its full height.
constexpr float fadeBandHeight = 9.0f;
// Wider than the 6 px that a drawn handle extends to either side, so a near miss still grabs it.
constexpr float fadeGrabDistance = 10.0f;
constexpr float edgeGrabDistance = 5.0f;
constexpr float minimumMoveRoom = 4.0f;

juce::MouseCursor cursorFor(Waveform::Hover hover)
{
    switch (hover)
    {
    case Waveform::Hover::startEdge:
    case Waveform::Hover::endEdge:
        return juce::MouseCursor::LeftRightResizeCursor;
    case Waveform::Hover::inside:
        return juce::MouseCursor::DraggingHandCursor;
    case Waveform::Hover::none:
        break;
    }
    return juce::MouseCursor::NormalCursor;
}

// Fills with the colour already set on g, so the caller has to choose it first.
void drawTriangle(juce::Graphics& g, juce::Point<float> a, juce::Point<float> b, juce::Point<float> c)
{
    juce::Path triangle;
    triangle.addTriangle(a, b, c);
    g.fillPath(triangle);
}
} // namespace

Waveform::Waveform()
{
    // JUCE paints nothing behind an opaque component, so paint has to cover the whole bounds; its
    // fillAll does that before any early return.
    setOpaque(true);
    setColour(backgroundColourId, juce::Colour(0xFF1E1E1E));
    setColour(outlineColourId, juce::Colour(0xFF3C3C3C));
    setColour(waveformColourId, Theme::foreground);
    setColour(playheadColourId, Theme::highlight);
    setColour(selectionColourId, Theme::highlight);
    setColour(fadeColourId, Theme::highlight);
    setColour(emptyTextColourId, juce::Colour(0xFF787878));
}

// Selection, fades and playhead are left alone; being proportions, they apply to the new clip at
// once.
void Waveform::setChannels(const std::vector<std::vector<float>>& channels)
{
    painter.setChannels(channels);
    repaint();
}

void Waveform::setChannels(std::vector<std::vector<float>>&& channels)
{
    painter.setChannels(std::move(channels));
    repaint();
}

void Waveform::setSelectionEnabled(bool enabled)
{
    if (enabled == selectionEnabled)
        return;
    selectionEnabled = enabled;
    // clearSelection does not look at selectionEnabled, so it still works with the flag already
    // off, and a listener it calls finds selection disabled.
    if (!enabled)
        clearSelection();
}

void Waveform::setKeepsSelectionOnClick(bool keeps)
{
    keepsSelectionOnClick = keeps;
}

void Waveform::setSelection(float a, float b)
{
    if (!selectionEnabled)
        return;
    selectionPresent = true;
    fadeIn = fadeOut = 0.0f;
    selectionStart = std::min(a, b);
    selectionEnd = std::max(a, b);
    if (onSelectionChanged)
        onSelectionChanged(selectionStart, selectionEnd);
    repaint();
}

void Waveform::clearSelection()
{
    if (!selectionPresent)
        return;
    // The state is reset before the callback runs, so a listener that reads the getters sees no
    // selection and no fades. Ending both kinds of drag here makes further mouseDrag events do
    // nothing until the next press.
    selectionPresent = false;
    selectionStart = selectionEnd = 0.0f;
    fadeDrag = FadeDrag::none;
    dragMode = DragMode::none;
    setMouseCursor(juce::MouseCursor::NormalCursor);
    if (hover != Hover::none)
    {
        hover = Hover::none;
        repaint();
    }
    fadeIn = fadeOut = 0.0f;
    if (onSelectionChanged)
        onSelectionChanged(0.0f, 0.0f);
    repaint();
}

void Waveform::setFadesEnabled(bool enabled)
{
    if (enabled == fadesEnabled)
        return;
    fadesEnabled = enabled;
    if (!enabled)
    {
        fadeIn = fadeOut = 0.0f;
        fadeDrag = FadeDrag::none;
    }
    repaint();
}

void Waveform::setFades(float in, float out)
{
    if (!fadesEnabled)
        return;
    fadeIn = std::clamp(in, 0.0f, 1.0f);
    // The fade-in takes precedence: in 0.7 with out 0.5 gives 0.7 and about 0.3, so the two ramps
    // can meet but not overlap.
    fadeOut = std::clamp(out, 0.0f, 1.0f - fadeIn);
    repaint();
}

void Waveform::setWaveformPlayhead(float position)
{
    painter.setPlayheadPosition(position);
    repaint();
}

void Waveform::setWaveformPlayheadVisible(bool visible)
{
    painter.setPlayheadVisible(visible);
    repaint();
}

// Takes the smaller end because an edge dragged past its anchor leaves selectionStart above
// selectionEnd.
float Waveform::startX() const
{
    return static_cast<float>(getWidth()) * std::min(selectionStart, selectionEnd);
}

float Waveform::endX() const
{
    return static_cast<float>(getWidth()) * std::max(selectionStart, selectionEnd);
}

Waveform::FadeDrag Waveform::fadeHandleAt(float x, float y) const
{
    if (!fadesEnabled || !selectionPresent || y < 0.0f || y > fadeBandHeight)
        return FadeDrag::none;
    const float xS = startX();
    const float xE = endX();
    if (!(xE - xS > 0.0f))
        return FadeDrag::none;
    // The handles sit at the inner ends of the fades. With a width of 400 and a selection of 0.25
    // to 0.75, xS is 100 and xE is 300; fades of 0.5 each put both handles at 200, and a press
    // there returns both for dragFade to settle.
    const bool nearIn = std::abs(x - (xS + (xE - xS) * fadeIn)) <= fadeGrabDistance;
    const bool nearOut = std::abs(x - (xE - (xE - xS) * fadeOut)) <= fadeGrabDistance;
    if (nearIn && nearOut)
        return FadeDrag::both;
    if (nearIn)
        return FadeDrag::fadeIn;
    return nearOut ? FadeDrag::fadeOut : FadeDrag::none;
}

Waveform::Hover Waveform::edgeAt(float x, float y) const
{
    if (!selectionEnabled || !selectionPresent || fadeHandleAt(x, y) != FadeDrag::none)
        return Hover::none;
    const float xS = startX();
    const float xE = endX();
    const float dS = std::abs(x - xS);
    const float dE = std::abs(x - xE);
    // In a selection narrower than the grab distance both edges are in reach; the nearer one wins,
    // and the start edge wins a tie.
    if (std::min(dS, dE) <= edgeGrabDistance)
        return dS <= dE ? Hover::startEdge : Hover::endEdge;
    if (!(xS < x && x < xE))
        return Hover::none;
    const float lo = getSelectionStart();
    const float hi = getSelectionEnd();
    if (lo <= 0.0f && hi >= 1.0f)
        return Hover::none;
    const float length = hi - lo;
    // Only a selection with room left to move can be grabbed by its inside.
    if (length > 1.0f || static_cast<float>(getWidth()) * (1.0f - length) >= minimumMoveRoom)
        return Hover::inside;
    return Hover::none;
}

void Waveform::setHover(Hover newHover)
{
    // The cursor is set even when the hover stays the same, but only a change repaints, so plain
    // mouse movement does not redraw the waveform.
    setMouseCursor(cursorFor(newHover));
    if (newHover == hover)
        return;
    hover = newHover;
    repaint();
}

void Waveform::mouseMove(const juce::MouseEvent& e)
{
    setHover(edgeAt(e.position.x, e.position.y));
}

void Waveform::mouseExit(const juce::MouseEvent&)
{
    // A selection drag goes on outside the component, so its cursor and highlighted edge have to
    // stay.
    if (dragMode != DragMode::none)
        return;
    setMouseCursor(juce::MouseCursor::NormalCursor);
    if (hover != Hover::none)
    {
        hover = Hover::none;
        repaint();
    }
}

void Waveform::mouseDown(const juce::MouseEvent& e)
{
    if (fadesEnabled && selectionPresent)
    {
        // With zero fades the handles lie exactly on the selection edges, so near the top a press
        // starts a fade and lower down it resizes.
        const auto handle = fadeHandleAt(e.position.x, e.position.y);
        if (handle != FadeDrag::none)
        {
            fadeDrag = handle;
            return;
        }
    }
    if (!selectionEnabled)
        return;
    // Both ends are read before the switch because its cases overwrite the two fields the getters
    // compute them from.
    const float lo = getSelectionStart();
    const float hi = getSelectionEnd();
    switch (edgeAt(e.position.x, e.position.y))
    {
    case Hover::startEdge:
        // The ends are swapped so that the opposite edge becomes the fixed anchor in
        // selectionStart; mouseDrag then only has to write selectionEnd, whichever edge was
        // grabbed.
        selectionStart = hi;
        selectionEnd = lo;
        dragMode = DragMode::resizing;
        setHover(Hover::startEdge);
        break;
    case Hover::endEdge:
        selectionStart = lo;
        selectionEnd = hi;
        dragMode = DragMode::resizing;
        setHover(Hover::endEdge);
        break;
    case Hover::inside:
        selectionStart = lo;
        selectionEnd = hi;
        dragLength = hi - lo;
        // Remembers where inside the selection it was grabbed, so it does not jump to the pointer.
        // Grabbing 0.2 to 0.5 at 0.3 gives an offset of 0.1 and a length of 0.3.
        dragOffset = proportionAt(e.position.x, static_cast<float>(getWidth())) - lo;
        dragMode = DragMode::moving;
        setHover(Hover::inside);
        break;
    case Hover::none:
        // Arm a new selection; the old one stays until the mouse moves or is released.
        pressPosition = proportionAt(e.position.x, static_cast<float>(getWidth()));
        dragMode = DragMode::pending;
        break;
    }
}

void Waveform::moveSelectionTo(float position)
{
    // Keeps the length and stops at the clip's ends: with length 0.3 and offset 0.1, a pointer at
    // 0.9 asks for 0.8, is limited to 0.7 and selects 0.7 to 1.0. A selection longer than the clip
    // may slide until it just touches either end.
    const float lowest = dragLength > 1.0f ? -dragLength : 0.0f;
    const float highest = dragLength > 1.0f ? 1.0f : 1.0f - dragLength;
    selectionStart = std::clamp(position - dragOffset, lowest, highest);
    selectionEnd = selectionStart + dragLength;
}

void Waveform::dragFade(const juce::MouseEvent& e)
{
    const float xLo = startX();
    const float xHi = endX();
    if (!(xHi - xLo > 0.0f))
        return;
    if (fadeDrag == FadeDrag::both)
    {
        // Coinciding handles: the direction of the first pixel of movement picks one.
        const int moved = e.getDistanceFromDragStartX();
        if (moved == 0)
            return;
        // Picks the fade that the movement would shorten, or the other one if that fade is zero.
        // In a narrow selection without fades, moving left therefore grows the fade-out and moving
        // right the fade-in.
        if (moved < 0)
            fadeDrag = fadeIn > 0.0f ? FadeDrag::fadeIn : FadeDrag::fadeOut;
        else
            fadeDrag = fadeOut > 0.0f ? FadeDrag::fadeOut : FadeDrag::fadeIn;
    }
    const float x = std::clamp(e.position.x, xLo, xHi);
    if (fadeDrag == FadeDrag::fadeIn)
        fadeIn = std::clamp((x - xLo) / (xHi - xLo), 0.0f, 1.0f - fadeOut);
    else
        fadeOut = std::clamp((xHi - x) / (xHi - xLo), 0.0f, 1.0f - fadeIn);
    if (onFadesChanged)
        onFadesChanged(fadeIn, fadeOut);
    repaint();
}

void Waveform::mouseDrag(const juce::MouseEvent& e)
{
    if (fadeDrag != FadeDrag::none)
    {
        dragFade(e);
        return;
    }
    if (!selectionEnabled || dragMode == DragMode::none)
        return;
    const float p = proportionAt(e.position.x, static_cast<float>(getWidth()));
    if (dragMode == DragMode::moving)
    {
        moveSelectionTo(p);
    }
    else
    {
        // The first movement turns an armed press into a selection, anchored where the button went
        // down. Listeners hear of the fade reset before they hear of the new selection.
        if (dragMode == DragMode::pending)
        {
            selectionStart = pressPosition;
            selectionPresent = true;
            dragMode = DragMode::creating;
            const bool hadFades = fadeIn > 0.0f || fadeOut > 0.0f;
            fadeIn = fadeOut = 0.0f;
            if (hadFades && onFadesChanged)
                onFadesChanged(0.0f, 0.0f);
        }
        selectionEnd = p;
        // Moves the highlight to the other edge when the drag crosses the anchor: pulling the
        // start of 0.2 to 0.6 over to 0.8 leaves the anchor at 0.6 and highlights the end.
        if (dragMode == DragMode::resizing)
            setHover(selectionStart <= selectionEnd ? Hover::endEdge : Hover::startEdge);
    }
    if (onSelectionChanged)
        onSelectionChanged(getSelectionStart(), getSelectionEnd());
    repaint();
}

void Waveform::mouseUp(const juce::MouseEvent& e)
{
    if (fadeDrag != FadeDrag::none)
    {
        fadeDrag = FadeDrag::none;
        if (onFadesChanged)
            onFadesChanged(fadeIn, fadeOut);
        return;
    }
    if (!selectionEnabled)
        return;
    // The mode is taken out and reset first, so every return below, and any listener called, finds
    // no selection drag under way.
    const auto mode = dragMode;
    dragMode = DragMode::none;
    const float p = proportionAt(e.position.x, static_cast<float>(getWidth()));
    switch (mode)
    {
    case DragMode::none:
        return;
    case DragMode::pending:
        if (!keepsSelectionOnClick)
            clearSelection();
        return;
    case DragMode::moving:
        moveSelectionTo(p);
        break;
    case DragMode::creating:
    case DragMode::resizing:
        if (!keepsSelectionOnClick && selectionStart == selectionEnd)
        {
            clearSelection();
            return;
        }
        selectionEnd = p;
        break;
    }
    // The drag fixed the hover to what was grabbed; now it is worked out afresh from where the
    // pointer was released.
    setHover(edgeAt(e.position.x, e.position.y));
    if (onSelectionChanged)
        onSelectionChanged(getSelectionStart(), getSelectionEnd());
    repaint();
}

void Waveform::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds();
    g.fillAll(findColour(backgroundColourId));
    g.setColour(findColour(outlineColourId));
    g.drawRect(bounds, 1);
    if (painter.isEmpty())
    {
        g.setColour(findColour(emptyTextColourId));
        g.setFont(juce::Font(14.0f));
        g.drawText("No audio file selected", bounds, juce::Justification::centred, true);
        return;
    }
    painter.drawChannels(g, bounds.toFloat(), findColour(waveformColourId));
    if (selectionPresent)
        paintSelection(g);
    if (fadesEnabled && selectionPresent && endX() - startX() > 0.0f)
        paintFades(g);
    // Drawn last so that the selection and fade shades do not tint the playhead.
    painter.drawPlayhead(g, bounds.toFloat(), findColour(playheadColourId));
}

void Waveform::paintSelection(juce::Graphics& g)
{
    const float xS = startX();
    const float xE = endX();
    const auto h = static_cast<float>(getHeight());
    const auto c = findColour(selectionColourId);
    const auto bright = c.brighter(0.4f);
    g.setColour(c.withAlpha(0.3f));
    g.fillRect(juce::Rectangle<float>(xS, 0.0f, xE - xS, h));
    // During a resize mouseDrag keeps hover on the moving edge, so the thick bright line follows
    // the pointer.
    const bool startHot = hover == Hover::startEdge;
    g.setColour(startHot ? bright : c);
    g.drawLine(xS, 0.0f, xS, h, startHot ? 3.0f : 1.0f);
    const bool endHot = hover == Hover::endEdge;
    g.setColour(endHot ? bright : c);
    g.drawLine(xE, 0.0f, xE, h, endHot ? 3.0f : 1.0f);
}

void Waveform::paintFades(juce::Graphics& g)
{
    const float xS = startX();
    const float xE = endX();
    const float top = 0.0f;
    const auto bottom = static_cast<float>(getHeight());
    const float fadeInX = xS + (xE - xS) * fadeIn;
    const float fadeOutX = xE - (xE - xS) * fadeOut;
    const auto f = findColour(fadeColourId);

    g.setColour(f.withAlpha(0.25f));
    // Each shaded triangle lies above its slope, on the side where the sound is turned down. The
    // fade-in slope climbs from the bottom at the selection start to the top at the handle.
    drawTriangle(g, {xS, top}, {fadeInX, top}, {xS, bottom});
    drawTriangle(g, {fadeOutX, top}, {xE, top}, {xE, bottom});
    g.setColour(f);
    g.drawLine(xS, bottom, fadeInX, top, 1.5f);
    g.drawLine(fadeOutX, top, xE, bottom, 1.5f);
    // Handles are drawn for zero fades too, at the selection edges, which gives the user something
    // to pull a fade from.
    for (const float x : {fadeInX, fadeOutX})
        drawTriangle(g, {x - 6.0f, top}, {x + 6.0f, top}, {x, top + fadeBandHeight});
}

} // namespace qv::uicore
