/*
 * Works out the room editor's rectangles from its width and height alone, with no state kept
 * between calls. layOutRoomEditor places the panel, header and preview, then hands the right half
 * to layOutForm. There the name field and buttons are fixed first, because the space between them
 * decides the gaps and the limit at which a FormStack cuts the rows.
 */
#include "editor/panels/room/RoomEditorLayout.h"

#include <algorithm>

namespace qv::orvela
{
namespace
{
constexpr double panelWidthShare = 0.7;
constexpr double panelHeightShare = 0.9;
constexpr int maxPanelHeight = 406;
constexpr int headerHeight = 30;
constexpr int margin = 12;
constexpr int nameHeight = 24;
constexpr int buttonWidth = 90;
constexpr int buttonGap = 12;
constexpr int buttonHeight = 26;
constexpr int titleHeight = 18;
constexpr int titleGap = 10;
constexpr int rowHeight = 22;
constexpr int boxInset = 2;
// Everything of the two sections that does not stretch: two titles, their gaps and nine rows.
constexpr int fixedSectionHeight = 2 * (titleHeight + titleGap) + 9 * rowHeight;

/** Stacks rectangles of the form's width downwards, cutting each at a limit. */
class FormStack
{
public:
    FormStack(int x, int top, int width, int limit) : x(x), cursor(top), width(width), limit(limit) {}

    juce::Rectangle<int> take(int height)
    {
        // The cursor moves on by the full height even when the rectangle was cut, so rows past the
        // limit collapse to no height instead of sliding up.
        const auto taken = at(cursor, height);
        cursor += height;
        return taken;
    }

    void skip(int height) { cursor += height; }

    /** A 1 px line centred in a gap of the given height, then skips the gap. */
    juce::Rectangle<int> lineInGap(int gap)
    {
        const auto line = at(cursor + (gap - 1) / 2, gap > 0 ? 1 : 0);
        cursor += gap;
        return line;
    }

private:
    juce::Rectangle<int> at(int y, int height) const
    {
        // With the limit at 100, a 22 px row at 90 is cut to 10 px, and the next, at 112, is held
        // at 100 with no height.
        const int top = std::min(y, limit);
        return {x, top, width, std::clamp(limit - top, 0, height)};
    }

    int x;
    int cursor;
    int width;
    int limit;
};

// The row counts of both sections must add up to the nine in fixedSectionHeight, or the gaps no
// longer fit.
template <std::size_t N>
void takeRows(FormStack& stack, std::array<juce::Rectangle<int>, N>& rows)
{
    for (auto& row : rows)
        row = stack.take(rowHeight);
}

void layOutForm(RoomEditorLayout& layout, juce::Rectangle<int> form)
{
    const int fx = form.getX(), fy = form.getY(), fw = form.getWidth(), fh = form.getHeight();
    layout.name = {fx, fy, fw, std::min(nameHeight, fh)};
    const int buttonsHeight = std::min(buttonHeight, fh);
    const int buttonsTop = fy + fh - buttonsHeight;
    layout.cancel = {fx + (fw - 2 * buttonWidth - buttonGap) / 2, buttonsTop, buttonWidth, buttonsHeight};
    layout.save = layout.cancel.translated(buttonWidth + buttonGap, 0);

    // In a 406 px panel the form is 352 px high: less 24, 26 and 254 that leaves 48, so each gap
    // is 16. At 304 px or less the gaps are 0.
    const int gap = std::max(0, (fh - nameHeight - buttonHeight - fixedSectionHeight) / 3);
    FormStack stack(fx, fy + nameHeight, fw, buttonsTop);
    layout.nameHint = stack.take(gap);
    layout.dimensionTitle = stack.take(titleHeight);
    stack.skip(titleGap);
    takeRows(stack, layout.dimensionRows);
    layout.divider = stack.lineInGap(gap);
    layout.materialTitle = stack.take(titleHeight);
    stack.skip(titleGap);
    takeRows(stack, layout.materialRows);
}
} // namespace

RoomEditorLayout layOutRoomEditor(int width, int height)
{
    RoomEditorLayout layout;
    const int pw = juce::roundToInt(width * panelWidthShare);
    const int ph = std::min(juce::roundToInt(height * panelHeightShare), maxPanelHeight);
    const int x = (width - pw) / 2;
    const int y = (height - ph) / 2;
    layout.panel = {x, y, pw, ph};
    layout.header = {x, y, pw, std::min(headerHeight, ph)};

    const int bodyTop = y + headerHeight;
    const int bodyHeight = ph - headerHeight;
    // An odd panel width gives its spare pixel to the form: 701 splits into 350 and 351.
    const int half = pw / 2;
    layout.preview = {x + margin, bodyTop + margin, std::max(0, half - 2 * margin),
                      std::max(0, bodyHeight - 2 * margin)};
    layOutForm(layout, {x + half + margin, bodyTop + margin, std::max(0, pw - half - 2 * margin),
                        std::max(0, bodyHeight - 2 * margin)});
    return layout;
}

juce::Rectangle<int> rowLabel(juce::Rectangle<int> row)
{
    return row.withWidth(std::min(RoomEditorLayout::labelWidth, row.getWidth()));
}

// Trims exactly what rowLabel takes, so a row 40 px wide is all label and leaves a slider of no
// width.
juce::Rectangle<int> rowSlider(juce::Rectangle<int> row)
{
    return row.withTrimmedLeft(std::min(RoomEditorLayout::labelWidth, row.getWidth()));
}

juce::Rectangle<int> rowBox(juce::Rectangle<int> row)
{
    const auto control = rowSlider(row);
    return {control.getX(), control.getY() + boxInset, control.getWidth(),
            std::max(0, control.getHeight() - 2 * boxInset)};
}
} // namespace qv::orvela
