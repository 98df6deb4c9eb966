#include "editor/panels/trim/TrimEditorLayout.h"

#include <algorithm>

namespace qv::orvela
{
namespace
{
constexpr int headerHeight = 30;
constexpr int navigatorRowHeight = 34;
constexpr int rowGap = 8;
constexpr int zoomButtonSide = 26;
constexpr int zoomButtonInset = 4;
constexpr int transportHeight = 50;
// The navigator row, two gaps and the transport: what the column needs besides the waveform.
constexpr int fixedColumnHeight = navigatorRowHeight + 2 * rowGap + transportHeight;
constexpr int buttonWidth = 100;
constexpr int buttonHeight = 30;
constexpr int buttonGap = 12;

/** A rectangle whose height is cut at bottom and whose size is never negative. */
juce::Rectangle<int> cut(int x, int y, int w, int h, int bottom)
{
    return {x, y, std::max(0, w), std::max(0, std::min(h, bottom - y))};
}
} // namespace

TrimEditorLayout TrimEditorLayout::forSize(int width, int height)
{
    TrimEditorLayout l;
    const int pw = juce::roundToInt(std::max(0, width) * 0.8);
    const int ph = juce::roundToInt(std::max(0, height) * 0.8);
    const int x = (width - pw) / 2;
    const int y = (height - ph) / 2;
    const int bottom = y + ph;
    l.panel = {x, y, pw, ph};
    l.header = {x, y, pw, std::min(headerHeight, ph)};

    const int top = y + headerHeight;
    const int rest = std::max(0, ph - headerHeight);
    const int cw = juce::roundToInt(pw * 0.9);
    const int cx = x + (pw - cw) / 2;
    const int wh = juce::roundToInt(rest * 0.58);
    // A column taller than the room left starts right below the header instead of above it.
    const int by = top + std::max(0, rest - wh - fixedColumnHeight) / 2;

    l.zoomOutButton = cut(cx, by + zoomButtonInset, zoomButtonSide, zoomButtonSide, bottom);
    l.zoomInButton = cut(cx + cw - zoomButtonSide, by + zoomButtonInset, zoomButtonSide, zoomButtonSide, bottom);
    const int navigatorInset = zoomButtonSide + rowGap;
    l.navigatorArea = cut(cx + navigatorInset, by, cw - 2 * navigatorInset, navigatorRowHeight, bottom);
    const int waveformY = by + navigatorRowHeight + rowGap;
    l.waveformArea = cut(cx, waveformY, cw, wh, bottom);
    const int transportY = waveformY + wh + rowGap;
    l.transport = cut(cx, transportY, cw, transportHeight, bottom);

    const int transportBottom = transportY + transportHeight;
    const int buttonsX = x + (pw - (2 * buttonWidth + buttonGap)) / 2;
    const int buttonsY = transportBottom + (std::max(0, bottom - transportBottom) - buttonHeight) / 2;
    l.trimButton = cut(buttonsX, buttonsY, buttonWidth, buttonHeight, bottom);
    l.cancelButton = cut(buttonsX + buttonWidth + buttonGap, buttonsY, buttonWidth, buttonHeight, bottom);
    return l;
}
} // namespace qv::orvela
