/*
 * Keeps a trim range, two fades and a zoomed view window in memory, with the range and the window
 * as fractions of the whole sound. Every view change except the reset in loadFrom goes through
 * storeView, which bounds the window and tells the listeners. Range edits go through setTrim,
 * which tells them only of a real change, while fades change silently.
 */
#include "core/editing/TrimDraft.h"

#include <algorithm>
#include <vector>

namespace qv::orvela::core
{

namespace
{

constexpr float kMinViewWidth = 0.0002f;
// Slightly wider than the minimum, so rounding in viewEnd - viewStart can't leave zooming in on
// offer at the narrowest window; kZoomOutBelow leaves the same slack under 1.
constexpr float kZoomInAbove = 0.000201f;
constexpr float kZoomOutBelow = 0.999999f;

float clampUnit(float value)
{
    // std::clamp lets -0.0 through, because it does not compare as less than 0.
    return withPositiveZero(std::clamp(value, 0.0f, 1.0f));
}

} // namespace

float withPositiveZero(float value)
{
    return value == 0.0f ? 0.0f : value;
}

void TrimDraft::setTrim(float a, float b)
{
    // The ends may come in either order: 0.8 and 0.2 are stored as 0.2 to 0.8.
    const float start = std::min(clampUnit(a), clampUnit(b));
    const float end = std::max(clampUnit(a), clampUnit(b));
    if (start == trimStart && end == trimEnd)
        return;
    trimStart = start;
    trimEnd = end;
    const std::vector<Listener*> toTell(listeners.begin(), listeners.end());
    for (auto* listener : toTell)
        listener->trimChanged();
}

void TrimDraft::setFades(float fadeInToUse, float fadeOutToUse)
{
    fadeIn = withPositiveZero(fadeInToUse);
    fadeOut = withPositiveZero(fadeOutToUse);
}

void TrimDraft::setView(float a, float b)
{
    const float lo = std::min(clampUnit(a), clampUnit(b));
    const float hi = std::max(clampUnit(a), clampUnit(b));
    // Two equal ends still give a window: 0.5 and 0.5 become about 0.4999 to 0.5001, centred on
    // the point asked for.
    const float width = std::max(kMinViewWidth, hi - lo);
    storeView((lo + hi) / 2.0f - width / 2.0f, width);
}

void TrimDraft::zoomIn()
{
    scaleView(0.5f);
}

void TrimDraft::zoomOut()
{
    scaleView(2.0f);
}

void TrimDraft::scrollView(float start)
{
    storeView(start, viewEnd - viewStart);
}

bool TrimDraft::canZoomIn() const
{
    return viewEnd - viewStart > kZoomInAbove;
}

bool TrimDraft::canZoomOut() const
{
    return viewEnd - viewStart < kZoomOutBelow;
}

void TrimDraft::loadFrom(const GestureTrim& trim)
{
    // The range last, so that whoever hears of it finds the rest loaded already.
    viewStart = 0.0f;
    viewEnd = 1.0f;
    setFades(trim.fadeIn->get(), trim.fadeOut->get());
    setTrim(trim.trimStart->get(), trim.trimEnd->get());
}

float TrimDraft::toViewFraction(float x) const
{
    // The stored width is never zero, so the division holds; an x outside the window gives a
    // result below 0 or above 1.
    return (x - viewStart) / (viewEnd - viewStart);
}

float TrimDraft::fromViewFraction(float x) const
{
    return viewStart + x * (viewEnd - viewStart);
}

void TrimDraft::addListener(Listener* listener)
{
    if (listener != nullptr)
        listeners.insert(listener);
}

void TrimDraft::removeListener(Listener* listener)
{
    listeners.erase(listener);
}

void TrimDraft::scaleView(float factor)
{
    const float width = std::clamp((viewEnd - viewStart) * factor, kMinViewWidth, 1.0f);
    // Zooms about the window's centre: 0 to 1 halves to 0.25 to 0.75. Near an edge storeView
    // shifts the window instead of shrinking it.
    storeView((viewStart + viewEnd) / 2.0f - width / 2.0f, width);
}

// Keeps the window inside 0..1 and tells the listeners, from a copy so that one may remove
// itself while being told.
void TrimDraft::storeView(float start, float width)
{
    const float limited = std::clamp(start, 0.0f, 1.0f - width);
    viewStart = withPositiveZero(limited);
    viewEnd = limited + width;
    const std::vector<Listener*> toTell(listeners.begin(), listeners.end());
    for (auto* listener : toTell)
        listener->viewChanged();
}

} // namespace qv::orvela::core
