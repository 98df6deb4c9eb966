/*
 * Turns mouse presses and drags on a waveform strip into changes of the window drawn over it.
 * mouseDown decides once what a gesture does and stores that in dragMode or rubberBand; mouseDrag
 * acts on the stored choice until mouseUp clears it. Changes made by a gesture go through
 * setWindow, which applies the limits, and then reportWindow, which tells the listener.
 * setVisibleRange applies the same limits silently, so onRangeChanged may call it without starting
 * a loop.
 */
#include "uicore/waveform/WaveformScrollBar.h"

#include "uicore/theme/Theme.h"

#include <algorithm>
#include <cmath>

namespace qv::uicore
{

namespace
{
constexpr float edgeGrabDistance = 5.0f;
// In pixels. hitTestWindow and mouseDown must share this limit: where the first refuses the inside
// for lack of room, the second starts a rubber band.
constexpr float minimumMoveRoom = 4.0f;

juce::MouseCursor cursorFor(WaveformScrollBar::Hover hover)
{
    switch (hover)
    {
    case WaveformScrollBar::Hover::startEdge:
    case WaveformScrollBar::Hover::endEdge:
        return juce::MouseCursor::LeftRightResizeCursor;
    case WaveformScrollBar::Hover::inside:
        return juce::MouseCursor::DraggingHandCursor;
    case WaveformScrollBar::Hover::none:
        break;
    }
    return juce::MouseCursor::NormalCursor;
}
} // namespace

WaveformScrollBar::WaveformScrollBar()
{
    // paint has to cover every pixel of an opaque component, which it does with its first fill, so
    // the background colour must itself stay opaque.
    setOpaque(true);
    setColour(backgroundColourId, juce::Colour(0xFF141414));
    setColour(outlineColourId, juce::Colour(0xFF3C3C3C));
    setColour(waveformColourId, Theme::foreground);
    setColour(windowColourId, Theme::highlight);
    setColour(selectionColourId, Theme::foreground);
}

void WaveformScrollBar::setChannels(const std::vector<std::vector<float>>& channels)
{
    painter.setChannels(channels);
    repaint();
}

void WaveformScrollBar::setChannels(std::vector<std::vector<float>>&& channels)
{
    painter.setChannels(std::move(channels));
    repaint();
}

void WaveformScrollBar::setSelection(float a, float b)
{
    selectionStart = std::clamp(std::min(a, b), 0.0f, 1.0f);
    selectionEnd = std::clamp(std::max(a, b), 0.0f, 1.0f);
    repaint();
}

void WaveformScrollBar::setVisibleRange(float a, float b)
{
    const float s = std::clamp(std::min(a, b), 0.0f, 1.0f);
    const float e = std::clamp(std::max(a, b), 0.0f, 1.0f);
    const float length = std::clamp(e - s, minimumWindow, 1.0f);
    // The start gives way when the minimum length would pass the end of the clip: 0.9995..1
    // becomes 0.998..1.
    const float start = std::min(s, 1.0f - length);
    windowStart = start;
    windowEnd = std::min(start + length, 1.0f);
    repaint();
}

void WaveformScrollBar::setWindow(float start, float length)
{
    // The length is limited first because the highest allowed start depends on it. Callers follow
    // up with reportWindow, since nothing is repainted here.
    length = std::clamp(length, minimumWindow, 1.0f);
    windowStart = std::clamp(start, 0.0f, 1.0f - length);
    // Rounding must not push the end past the clip.
    windowEnd = std::min(windowStart + length, 1.0f);
}

WaveformScrollBar::Hover WaveformScrollBar::hitTestWindow(float x) const
{
    const auto w = static_cast<float>(getWidth());
    const float xS = w * windowStart;
    const float xE = w * windowEnd;
    const float dS = std::abs(x - xS);
    const float dE = std::abs(x - xE);
    // Edges win over the inside, so a window 10 px wide or less offers only its edges; a tie goes
    // to the start. At width 200 a window 0.25..0.5 has edges at 50 and 100: x = 54 takes the
    // start edge, x = 75 the inside.
    if (std::min(dS, dE) <= edgeGrabDistance)
        return dS <= dE ? Hover::startEdge : Hover::endEdge;
    if (xS < x && x < xE && w * (1.0f - (windowEnd - windowStart)) >= minimumMoveRoom)
        return Hover::inside;
    return Hover::none;
}

void WaveformScrollBar::setHover(Hover newHover)
{
    setMouseCursor(cursorFor(newHover));
    if (newHover == hover)
        return;
    hover = newHover;
    repaint();
}

void WaveformScrollBar::reportWindow()
{
    if (onRangeChanged)
        onRangeChanged(windowStart, windowEnd);
    repaint();
}

void WaveformScrollBar::dragWindowTo(float p)
{
    float start = windowStart;
    float length = dragLength;
    switch (dragMode)
    {
    case Hover::startEdge:
        // The end stays put and the start stops short of it: with the end at 0.5, a drag to 0.499
        // gives 0.498.
        start = std::min(p, windowEnd - minimumWindow);
        length = windowEnd - start;
        break;
    case Hover::endEdge:
        length = std::max(windowStart + minimumWindow, p) - windowStart;
        break;
    case Hover::inside:
        // The length stays as it was at the press, and setWindow stops the window at the ends of
        // the clip. Grabbed at 0.25, a window 0.2..0.4 has offset 0.05: position 0.6 gives
        // 0.55..0.75, and 0.95 gives 0.8..1.
        start = p - dragOffset;
        break;
    case Hover::none:
        return;
    }
    setWindow(start, length);
    reportWindow();
}

void WaveformScrollBar::mouseMove(const juce::MouseEvent& e)
{
    setHover(hitTestWindow(e.position.x));
}

void WaveformScrollBar::mouseExit(const juce::MouseEvent&)
{
    // A gesture goes on outside the component, so the grabbed edge stays highlighted.
    if (dragMode != Hover::none || rubberBand)
        return;
    setHover(Hover::none);
}

void WaveformScrollBar::mouseDown(const juce::MouseEvent& e)
{
    const auto w = static_cast<float>(getWidth());
    const auto hit = hitTestWindow(e.position.x);
    dragLength = windowEnd - windowStart;
    if (hit == Hover::none && w * (1.0f - dragLength) < minimumMoveRoom)
    {
        // The window cannot move: a drag draws a new range instead.
        rubberBand = true;
        rubberBandAnchor = w <= 0.0f ? 0.0f : std::clamp(e.position.x / w, 0.0f, 1.0f);
    }
    else if (hit != Hover::none)
    {
        dragMode = hit;
        dragOffset = proportionAt(e.position.x, w) - windowStart;
        setHover(hit);
    }
    else
    {
        // A press beside the window centres it there and keeps dragging it.
        dragMode = Hover::inside;
        dragOffset = dragLength / 2.0f;
        // Reads dragMode, dragOffset and dragLength, so all three are set before it. For a window
        // 0.2 long, position 0.7 gives start 0.6, while 0.05 gives -0.05, which setWindow raises
        // to 0.
        dragWindowTo(proportionAt(e.position.x, w));
        setHover(Hover::inside);
    }
}

void WaveformScrollBar::mouseDrag(const juce::MouseEvent& e)
{
    const float p = proportionAt(e.position.x, static_cast<float>(getWidth()));
    if (rubberBand)
    {
        // The anchor stays fixed, so the drag may go either way: from 0.3, position 0.7 gives
        // 0.3..0.7 and 0.1 gives 0.1..0.3.
        setWindow(std::min(p, rubberBandAnchor), std::abs(p - rubberBandAnchor));
        reportWindow();
    }
    else if (dragMode != Hover::none)
    {
        dragWindowTo(p);
    }
}

void WaveformScrollBar::mouseUp(const juce::MouseEvent& e)
{
    if (dragMode == Hover::none && !rubberBand)
        return;
    dragMode = Hover::none;
    rubberBand = false;
    // The window may have moved under the pointer, so the hover is worked out afresh.
    setHover(hitTestWindow(e.position.x));
}

void WaveformScrollBar::paint(juce::Graphics& g)
{
    const auto b = getLocalBounds().toFloat();
    g.fillAll(findColour(backgroundColourId));
    if (!painter.isEmpty())
        painter.drawChannels(g, b, findColour(waveformColourId));
    if (selectionStart < selectionEnd)
    {
        g.setColour(findColour(selectionColourId).withAlpha(0.3f));
        g.fillRect(juce::Rectangle<float>(b.getX() + b.getWidth() * selectionStart, b.getY(),
                                          b.getWidth() * (selectionEnd - selectionStart), b.getHeight()));
    }
    const auto c = findColour(windowColourId);
    const auto bright = c.brighter(0.4f);
    // The same mapping as in hitTestWindow; they must agree for the edges to be grabbed where they
    // are drawn.
    const float xS = b.getWidth() * windowStart;
    const float xE = b.getWidth() * windowEnd;
    g.setColour(c.withAlpha(0.22f));
    g.fillRect(juce::Rectangle<float>(xS, b.getY(), xE - xS, b.getHeight()));
    const bool startHot = hover == Hover::startEdge;
    g.setColour(startHot ? bright : c);
    g.drawLine(xS, b.getY(), xS, b.getBottom(), startHot ? 3.0f : 1.5f);
    const bool endHot = hover == Hover::endEdge;
    g.setColour(endHot ? bright : c);
    g.drawLine(xE, b.getY(), xE, b.getBottom(), endHot ? 3.0f : 1.5f);
    // Drawn last so that neither the shades nor the edge lines cover the outline.
    g.setColour(findColour(outlineColourId));
    g.drawRect(getLocalBounds(), 1);
}

} // namespace qv::uicore
